#include "engine/midi.h"

#include <cstdio>
#include <cstring>

#include "engine/life_cycle.h"
#include "platform/platform.h"

MidiStateRecord MidiState = {0, 1};

namespace {

// Results are never looked at: without music the game simply runs silent.
void Send(const char* command, bool notify = false) {
  plat::MciSendString(command, nullptr, 0, notify);
}

// The directory stays the same all run, so once is enough.
void SayNoOpenCommand(const char* name) {
  static bool said = false;
  if (said) return;
  said = true;
  std::fprintf(stderr,
               "music is silent: the program's directory is unknown, too long or holds a "
               "double quote, so %s cannot be opened\n",
               name);
}

}  // namespace

void ResetMidi() {
  MidiState.open = 0;
  MidiState.loop = 1;
}

void PlayMidi(const char* name, int loop) {
  char command[256];
  const char* dir = GetBaseDirectory(0);
  // An unknown or too long directory, or a quote that would end the quoted
  // path early, builds no command: the music stays closed rather than open
  // another file.
  const bool built = dir[0] != '\0' && std::strchr(dir, '"') == nullptr &&
                     std::strchr(name, '"') == nullptr &&
                     FormatString256(command, "open \"%s%s\" type sequencer alias midi", dir, name) >= 0;
  if (MidiState.open == 1) StopMidi();
  if (built) Send(command);
  else SayNoOpenCommand(name);
  Send("seek midi to start");
  Send("play midi notify", true);
  MidiState.open = 1;
  MidiState.loop = loop;
}

void StopMidi() {
  if (MidiState.open != 1) return;
  Send("stop midi");
  Send("close midi");
  MidiState.open = 0;
}

void OnMidiEnd() {
  if (MidiState.loop == 1) {
    Send("seek midi to start");
    Send("play midi notify", true);
  } else {
    StopMidi();
  }
}

void HandleMidiNotify(std::uintptr_t wParam) {
  if (wParam != plat::MCI_NOTIFY_SUCCESSFUL || MidiState.open != 1) return;
  char mode[32];
  plat::MciSendString("status midi mode", mode, sizeof mode, false);
  if (std::strncmp(mode, "st", 2) == 0) OnMidiEnd();
}
