// Audio device and mixer. The beep sounds once the device exists.
#include "platform/internal.h"

namespace plat {

void MessageBeep() {
  // no audio device yet: the game runs silent
}

}  // namespace plat
