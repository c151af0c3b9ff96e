// State shared by the pieces of the DOS machine (memory and DOS, video BIOS, keyboard and
// mouse BIOS). Private to platform/dos.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/machine.h"

namespace dosm::internal {

struct HeapState {
  std::set<void*> blocks;
  int after = 0;  // successes left before failures begin
  int fail = 0;   // failures left (-1: all)
};

struct State {
  MachineConfig config;
  const Backend* backend = nullptr;
  bool blink = true;
  std::uint8_t crt_mode_port = 0;
  int pending_scan = -1;  // second code of an extended key read by getch
  // The mouse driver.
  bool mouse_installed = false;
  int mouse_x = 0, mouse_y = 0, mouse_buttons = 0;
  int mouse_xmin = 0, mouse_xmax = 639, mouse_ymin = 0, mouse_ymax = 199;
  int mouse_hide = -1;
  int mickey_x = 8, mickey_y = 16;
  InputReads reads{};
  std::string console;
  std::vector<std::pair<std::string, std::string>> env;
  std::string program_path = "C:\\PROGRAM.EXE";
  HeapState near_heap, far_heap;
  int heap_errors = 0;
  int heap_releases = 0;
  std::uint32_t rand_seed = 1;
  std::vector<std::uint16_t> rand_sequence;
  std::size_t rand_pos = 0;
};

State& S();
std::uint8_t* Memory();
void LogOnce(const std::string& what);
void Idle(bool blocking);

// The BIOS services.
void Video(Regs* r);
void Keyboard(Regs* r);
void Mouse(Regs* r);
// Sets a video mode as int 10h function 00h does; false when the adapter has no such mode.
bool SetVideoMode(std::uint8_t mode, bool clear);
// Loads a ROM font of the given height in a text mode; false when the adapter lacks it.
bool LoadFont(int height);
// Writes a character through the teletype of the active page (text modes).
void Teletype(std::uint8_t ch);
// Resets the mouse driver for the current screen (int 33h function 00h).
void MouseReset();

}  // namespace dosm::internal
