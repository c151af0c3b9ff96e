// The DOS machine stand-in: a 1 MiB real-mode memory image with the text screen at B800:0000
// (colour) or B000:0000 (mono) and the BIOS data area at 0040:0000, BIOS services dispatched
// by interrupt and function number (10h video, 16h keyboard, 1Ah clock, 33h mouse, and the
// console functions of 21h), an adapter model deciding which line modes exist, the C
// runtime's pieces a DOS program relies on (getch/kbhit, system, exit, environment, far and
// near heaps that tests can make fail, a 15-bit rand, a wall clock), and the seam to whoever
// plays the outside world: a Backend of function pointers (memory backend for tests, the
// terminal backend for people).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dosm {

// ---- Memory -----------------------------------------------------------------------------

constexpr std::uint32_t kMemorySize = 0x100000;  // 1 MiB; addresses wrap there (A20 off)

constexpr std::uint16_t kBiosDataSeg = 0x0040;
constexpr std::uint16_t kMonoTextSeg = 0xB000;
constexpr std::uint16_t kColourTextSeg = 0xB800;

// BIOS data area, offsets in segment 0040h, in address order.
constexpr std::uint16_t kBdaEquipment = 0x10;       // word: bits 4-5 initial video (2 colour 80, 3 mono)
constexpr std::uint16_t kBdaShiftFlags = 0x17;      // byte: keyboard shift and lock states
constexpr std::uint16_t kBdaKbdHead = 0x1A;         // word: offset of the next key to read
constexpr std::uint16_t kBdaKbdTail = 0x1C;         // word: offset of the next free slot
constexpr std::uint16_t kBdaKbdBuffer = 0x1E;       // 16 words: the type-ahead ring
constexpr std::uint16_t kBdaKbdBufferEnd = 0x3E;    // one past the ring
constexpr std::uint16_t kBdaVideoMode = 0x49;       // byte: current video mode
constexpr std::uint16_t kBdaColumns = 0x4A;         // word: text columns
constexpr std::uint16_t kBdaPageSize = 0x4C;        // word: bytes per display page
constexpr std::uint16_t kBdaPageStart = 0x4E;       // word: offset of the active page
constexpr std::uint16_t kBdaCursorPos = 0x50;       // 8 words, one per page: column low, row high
constexpr std::uint16_t kBdaCursorShape = 0x60;     // word: end line low, start line high
constexpr std::uint16_t kBdaActivePage = 0x62;      // byte
constexpr std::uint16_t kBdaCrtcPort = 0x63;        // word: 3B4h mono, 3D4h colour
constexpr std::uint16_t kBdaCrtModeControl = 0x65;  // byte: copy of the CGA/MDA mode-control register
constexpr std::uint16_t kBdaTimerTicks = 0x6C;      // dword: ticks since midnight (18.2 per second)
constexpr std::uint16_t kBdaTimerOverflow = 0x70;   // byte: midnight passed
constexpr std::uint16_t kBdaRowsMinus1 = 0x84;      // byte: text rows - 1 (EGA and better)
constexpr std::uint16_t kBdaCharHeight = 0x85;      // word: scan lines per character (EGA and better)
constexpr std::uint16_t kBdaEgaMisc = 0x87;         // byte: bit 0 cursor emulation off (set with 8x8)

// Shift-flag bits of kBdaShiftFlags.
constexpr std::uint8_t kShiftRight = 0x01;
constexpr std::uint8_t kShiftLeft = 0x02;
constexpr std::uint8_t kShiftCtrl = 0x04;
constexpr std::uint8_t kShiftAlt = 0x08;
constexpr std::uint8_t kShiftScroll = 0x10;
constexpr std::uint8_t kShiftNum = 0x20;
constexpr std::uint8_t kShiftCaps = 0x40;
constexpr std::uint8_t kShiftInsert = 0x80;

// Real-mode accessors: seg:off is seg * 16 + off, wrapped at 1 MiB.
std::uint32_t real_addr(std::uint16_t seg, std::uint16_t off);
std::uint8_t real_readb(std::uint16_t seg, std::uint16_t off);
std::uint16_t real_readw(std::uint16_t seg, std::uint16_t off);
std::uint32_t real_readd(std::uint16_t seg, std::uint16_t off);
void real_writeb(std::uint16_t seg, std::uint16_t off, std::uint8_t v);
void real_writew(std::uint16_t seg, std::uint16_t off, std::uint16_t v);
void real_writed(std::uint16_t seg, std::uint16_t off, std::uint32_t v);
// A far pointer as a host pointer into the image; the image extends 64 KiB past 1 MiB so
// that a whole segment is addressable from any seg:off.
std::uint8_t* real_ptr(std::uint16_t seg, std::uint16_t off);

// ---- Registers and interrupts -----------------------------------------------------------

struct Regs {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, es = 0;
  bool carry = false;
  bool zero = false;

  static std::uint8_t Lo(std::uint16_t r) { return static_cast<std::uint8_t>(r & 0xFF); }
  static std::uint8_t Hi(std::uint16_t r) { return static_cast<std::uint8_t>(r >> 8); }
  static void SetLo(std::uint16_t* r, std::uint8_t v) { *r = static_cast<std::uint16_t>((*r & 0xFF00) | v); }
  static void SetHi(std::uint16_t* r, std::uint8_t v) { *r = static_cast<std::uint16_t>((*r & 0x00FF) | (v << 8)); }
  std::uint8_t al() const { return Lo(ax); }
  std::uint8_t ah() const { return Hi(ax); }
  std::uint8_t bl() const { return Lo(bx); }
  std::uint8_t bh() const { return Hi(bx); }
  std::uint8_t cl() const { return Lo(cx); }
  std::uint8_t ch() const { return Hi(cx); }
  std::uint8_t dl() const { return Lo(dx); }
  std::uint8_t dh() const { return Hi(dx); }
  void set_al(std::uint8_t v) { SetLo(&ax, v); }
  void set_ah(std::uint8_t v) { SetHi(&ax, v); }
  void set_bl(std::uint8_t v) { SetLo(&bx, v); }
  void set_bh(std::uint8_t v) { SetHi(&bx, v); }
  void set_cl(std::uint8_t v) { SetLo(&cx, v); }
  void set_ch(std::uint8_t v) { SetHi(&cx, v); }
  void set_dl(std::uint8_t v) { SetLo(&dx, v); }
  void set_dh(std::uint8_t v) { SetHi(&dx, v); }
};

// Runs the service of interrupt `intno` with the function in the registers. Services that are
// not modelled leave the registers as they were and log once.
void int86(int intno, Regs* r);

// Port output: the CGA/MDA mode-control ports (3D8h, 3B8h; bit 5 = blink) are modelled here,
// the others go to the speaker's ports (platform/dos/ports.h).
void outp(unsigned port, int value);

// ---- The machine ------------------------------------------------------------------------

enum class Adapter { Mda, Cga, Ega, Vga };

struct DateTime {
  int year, month, day;     // 1980.., 1..12, 1..31
  int hour, minute, second; // 0..23, 0..59, 0..59
  int hundredths;
};

// Whoever plays the outside world. Null members are skipped.
struct Backend {
  void* ctx;
  // A poll of the keyboard or mouse found nothing new (blocking: a key read waits). The
  // backend may queue keys (kbd_push), move the mouse, set shift flags and advance its clock.
  void (*idle)(void* ctx, bool blocking);
  // The wall clock in milliseconds.
  std::uint64_t (*clock_ms)(void* ctx);
  // The date and time of day.
  void (*local_time)(void* ctx, DateTime* out);
  // Runs a command line through the command interpreter: its exit code, or -1 when the
  // interpreter cannot be started.
  int (*run_command)(void* ctx, const char* command_line);
  // The program ends with this exit code (the machine exits the process afterwards).
  void (*exit)(void* ctx, int code);
  // A busy countdown of n iterations ran (the terminal may pause to make it visible).
  void (*spin)(void* ctx, std::uint32_t iterations);
};

struct MachineConfig {
  Adapter adapter = Adapter::Vga;
  std::uint8_t video_mode = 3;  // 2, 3 colour text; 7 mono text; others graphics
  int rows = 25;                // 25; 43 on EGA or 50 on VGA with the 8x8 font
  bool mouse = true;            // a mouse driver answers int 33h
  int mouse_buttons = 2;
  bool rtc = true;              // a real-time clock answers int 1Ah function 02h
};

// Clears memory and sets the BIOS up as the configuration says; the backend stays installed
// (nullptr: none). Result 0, or 1 for a combination the adapter cannot show (43 lines without
// EGA, 50 without VGA, mono on CGA, colour on MDA).
[[nodiscard]] int Reset(const MachineConfig& config, const Backend* backend);
const MachineConfig& Config();
const Backend* GetBackend();

// ---- Input, as the backend delivers it --------------------------------------------------

// Appends a key (scan code * 256 + character) to the BIOS type-ahead ring; false when full.
bool kbd_push(std::uint16_t code);
int kbd_count();
// Sets the shift-flag byte at 0040:0017.
void set_shift_flags(std::uint8_t flags);
// The physical mouse: pixel position (clamped into the driver's range) and button mask.
void mouse_move(int x, int y);
void mouse_set_buttons(int mask);
// The driver's view, for tests and the terminal backend.
struct MouseState {
  bool installed;
  int x, y, buttons;
  int xmin, xmax, ymin, ymax;
  int hide_count;  // 0: the pointer is shown
  int mickey_x, mickey_y;
};
MouseState mouse_state();
// How often the program looked: shift flags read (int 16h 02h), mouse state read (int 33h
// 03h). A backend delivers the next event only after the program has seen the last one.
struct InputReads {
  std::uint64_t shift_reads, mouse_reads;
};
InputReads input_reads();

// ---- Video state, for tests and the terminal backend -------------------------------------

struct VideoState {
  std::uint8_t mode;
  int columns, rows, char_height;
  int cursor_row, cursor_col;  // page 0
  bool cursor_visible;         // bit 5 of the start line clear
  bool blink;                  // attribute bit 7 blinks (else: bright background)
  std::uint16_t segment;       // of the text screen
};
VideoState video_state();

// ---- C runtime pieces --------------------------------------------------------------------

// getch: the next character without echo; an extended key gives 0, then its scan code.
int dos_getch();
// kbhit: nonzero when dos_getch would return at once.
int dos_kbhit();
// Characters written to the DOS console (standard output): the teletype of the active page,
// and a log of everything written.
void dos_putch(int ch);
void dos_cputs(const char* text);
const std::string& console_log();
// system(): runs the command interpreter; -1 when it cannot be started.
int dos_system(const char* command_line);
// The program ends.
[[noreturn]] void dos_exit(int code);
// The program's own path, as DOS hands it over after the environment ("C:\TVEX\BIN\X.EXE").
const char* program_path();
void set_program_path(const char* path);
// The DOS environment of the program (not the host's).
const char* dos_getenv(const char* name);
void dos_setenv(const char* name, const char* value);  // nullptr value removes it

// Heaps. Allocation fails when a test made it fail; a block freed to the wrong heap (or
// twice) is counted as an error and otherwise ignored.
enum class Heap { Near, Far };
void* dos_malloc(std::size_t size);
void dos_free(void* block);
void* dos_farmalloc(std::uint32_t size);
void dos_farfree(void* block);
// After `after` more successful allocations of the heap, `count` allocations fail (-1: all).
void heap_fail(Heap heap, int after, int count);
int heap_blocks(Heap heap);  // blocks in use
int heap_errors();           // frees of unknown blocks
// Gives the free heap memory back to DOS (the shell does this before running COMMAND.COM).
void dos_heap_release();
int heap_release_count();

// rand()/srand() of the 16-bit runtime: 0..32767.
int dos_rand();
void dos_srand(unsigned seed);
// Tests: rand returns these values in turn (each cut to 15 bits); empty restores the generator.
void set_rand_sequence(const std::vector<std::uint16_t>& values);
constexpr int kRandMax = 32767;

// The wall clock in milliseconds and the date and time of day.
std::uint64_t clock_ms();
DateTime local_time();
// A busy countdown (the window animation's waits).
void spin(std::uint32_t iterations);

}  // namespace dosm
