// The game executable: real window, real clocks. It takes no options.
#include "game/win_main.h"
#include "platform/platform.h"

int main() {
  if (!plat::StartReal()) return 1;
  return RunProgram();
}
