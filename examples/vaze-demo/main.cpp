// vaze-demo: a small DOS-style program on the vaze library, for a person in a terminal. It
// runs the menu of VAZEDEMO.MNU with the clock, the help built from vazedemo-help.txt, a
// line-editor field, a Hebrew field, a pick list and a yes/no question. Its drive C is the
// folder "drive" beside the program.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos/dosfs.h"
#include "platform/dos/machine.h"
#include "platform/dos/terminal_backend.h"
#include "vaze/vaze.h"

namespace {

// Sets up the DOS environment on a Linux terminal, then hands control to the library's menu loop,
// which is given the handlers in kFunctions. A handler opens its own window or dialog, waits for
// the person, and most report through Result on a fixed row. What was typed or picked stays in the
// globals between choices. main undoes the setup on the way out, also when the menu does not load.
constexpr char kMenuFile[] = "\\TVEX\\DEMO\\VAZEDEMO.MNU";
constexpr char kProgram[] = "C:\\TVEX\\DEMO\\VAZEDEMO.EXE";
constexpr int kResultRow = 20;

// The part families, for the pick list.
const char* const kFamilies[] = {
    "IC memory", "IC analog", "IC digital", "Bubble memory", "Resistor", "Variable resistor", "Capacitor",
    "Switch", "Relay", "Connector", "LF diode", "LF transistor", "HF diode", "HF transistor", "Optoelectronic",
    "Gas laser", "Solid-state laser", "Inductive", "Connection", "Printed wiring board", "Rotating device",
    "Quartz crystal", "Circuit breaker", "Meter", "Fuse", "Semiconductor laser", "Surface acoustic wave", "Lamp",
    "Miscellaneous", "Tube", "Filter", "Hybrid substrate",
};
// 32 names, so valid indexes run from 0 to 31.
constexpr int kFamilyCount = static_cast<int>(sizeof kFamilies / sizeof kFamilies[0]);

// Room for the 30 characters that getstr may take and the terminator.
char g_name[31] = "";
char g_hebrew[31] = "";
int g_family = 0;

// The last result, on a row of the background that the menus leave alone.
void Result(const char* text) {
  scr_setattr(scr_state.colour[COL_HINT]);
  scr_gotoxy(kResultRow, 2);
  char line[77];
  // Padding to the full 76 columns wipes what a longer earlier result left on the row.
  txt_pad_right(line, text, 76);
  scr_write(line);
}

void Background() {
  scr_frame();
  scr_wopen_ex(8, 14, 15, 65, 2, ' ', ' ', scr_state.colour[COL_PICK], 0);
  const char* lines[] = {
      "VAZE DEMO",
      "menus, help, a line editor and a pick list",
      "",
      "F1 help   Alt-F File   Alt-E Edit   Alt-X exit",
  };
  for (int i = 0; i < 4; ++i) {
    char centred[51];
    txt_center(centred, lines[i], 50);
    // The title goes on row 9 and the other lines on 11, 12 and 13: the extra 1 leaves row 10
    // blank below the title.
    scr_gotoxy(9 + i + (i > 0 ? 1 : 0), 15);
    scr_write(centred);
  }
  Result("Choose something from the menu.");
}

// A window with a prompt over a field; the library's cursor at the field.
ScrSaveBlock* FieldWindow(const char* prompt) {
  // The caller owns the returned block and passes it to scr_wclose before writing a result.
  ScrSaveBlock* w = scr_wopen_save(6, 20, 10, 59, 1, ' ', ' ', scr_state.colour[COL_QUESTION]);
  scr_gotoxy(7, 22);
  scr_write(prompt);
  scr_gotoxy(8, 22);
  return w;
}

std::int16_t Editor() {
  ScrSaveBlock* w = FieldWindow("Type a name and press Enter:");
  const int key = getstr(g_name, 30, 1);
  scr_wclose(w);
  char text[80];
  // 27 is Esc. Both formats take the one string.
  std::snprintf(text, sizeof text, key == 27 ? "The name stays: %s" : "You typed: %s", g_name);
  Result(text);
  return 0;
}

std::int16_t Hebrew() {
  ScrSaveBlock* w = FieldWindow("Type Hebrew (t e s t), then Enter:");
  (void)getstr_far(g_hebrew, 30, 1);
  scr_wclose(w);
  std::string text = "Stored:";
  for (const char* p = g_hebrew; *p != '\0'; ++p) {
    char hex[4];
    // The cast keeps a byte from 80 hex up from being sign-extended, which would print as FF in
    // this four-byte buffer.
    std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(*p));
    text += hex;
  }
  text += "   ";
  text += g_hebrew;
  Result(text.c_str());
  return 0;
}

std::int16_t Pick() {
  char chosen[25];
  // The index bounds are inclusive, hence the count less one. chosen is printed after Esc too, so
  // the call has to fill it on either way out.
  const int key = getltgl(&g_family, 0, kFamilyCount - 1, kFamilies, 24, 4, 27, 10, chosen);
  char text[80];
  std::snprintf(text, sizeof text, key == 27 ? "Nothing chosen (%s stays)" : "Chosen: %s", chosen);
  Result(text);
  return 0;
}

std::int16_t YesNo() {
  const int yes = getyn_loop("Do you like this little demo of the library?");
  Result(yes != 0 ? "Answer: Yes" : "Answer: No");
  return 0;
}

std::int16_t Saver() {
  scr_stars();
  return 0;
}

std::int16_t Shell() {
  (void)scr_shell();
  // The shell may leave anything on the screen, so all of it is drawn again; the last result gives
  // way to the opening prompt.
  Background();
  return 0;
}

std::int16_t Help() {
  (void)help_show("VAZEDEMO", "", "");
  return 0;
}

std::int16_t About() {
  scr_errw("vaze demo: the DOS text-mode library in a Linux terminal. Press a key.", 0);
  return 0;
}

std::int16_t Quit() {
  int answer = 0;
  // Leaving takes both Enter (13) and the answer Yes; Esc with Yes selected stays. This is the one
  // handler that can return nonzero.
  return getyn("Quit the demo?", &answer) == 13 && answer == 1 ? 1 : 0;
}

std::int16_t Print() { return 0; }

const MenuFunc kFunctions[] = {Editor, Hebrew, Pick, YesNo, Saver, Shell, Help, About, Quit, Print};
constexpr int kFunctionCount = static_cast<int>(sizeof kFunctions / sizeof kFunctions[0]);

std::int16_t Callback(int, int) { return 0; }

std::string ProgramDir() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  // readlink does not terminate the path, which is why one byte was held back above.
  path[n] = '\0';
  std::string dir = path;
  const std::size_t slash = dir.rfind('/');
  // For /opt/demo/vaze-demo this gives /opt/demo. A program in the root folder gives an empty
  // string, and main's "/drive" still completes it.
  return slash == std::string::npos ? "." : dir.substr(0, slash);
}

}  // namespace

int main() {
  const std::string drive = "C=" + ProgramDir() + "/drive";
  dosfs::SetDriveMap(drive.c_str());
  // Drives count from A as 0, so 2 is C. kMenuFile names no drive and depends on this.
  dosfs::SetCurrentDrive(2);
  dosm::TerminalBackend terminal;
  if (terminal.Install(dosm::MachineConfig{}, dosm::TerminalBackend::FromEnvironment()) != 0) {
    std::fprintf(stderr, "vaze-demo: run it in a terminal\n");
    return 2;
  }
  dosm::set_program_path(kProgram);
  scrinit();
  Background();
  MenuHandle* menu = nullptr;
  const int rc = menu_load(kMenuFile, &menu, kFunctionCount);
  if (rc != MENU_OK) {
    // The screen and terminal are put back first, so that the message appears on the normal
    // terminal.
    scrbye();
    terminal.Restore();
    std::fprintf(stderr, "vaze-demo: the menu file %s did not load (%d)\n", kMenuFile, rc);
    return 1;
  }
  (void)menu_proc(MNU_KEEP_OPEN | MNU_SHOW_BAR | MNU_CLOCK | MNU_SAVER, menu, Callback, kFunctions);
  (void)menu_free(&menu);
  scrbye();
  terminal.Restore();
  return 0;
}
