// The DOS machine: memory image, interrupt dispatch, the clock services, the DOS console
// functions, and the C runtime pieces (heaps, rand, environment, system, exit).
#include "platform/dos/machine.h"

#include <strings.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/dos/internal/machine_state.h"
#include "platform/dos/ports.h"

namespace dosm {
namespace internal {

namespace {
// 1 MiB and one segment beyond it, so that real_ptr can address a whole segment anywhere.
std::uint8_t g_memory[kMemorySize + 0x10000];
}  // namespace

// The static inside the function is built on first use, so code running before main can call this
// too. Reset assigns over the same object, so a State reference held across a reset stays valid,
// though pointers into its strings may not.
State& S() {
  static State s;
  return s;
}

std::uint8_t* Memory() { return g_memory; }

// The set of messages lives outside State, so a message printed once stays silent even after
// Reset. insert().second is true only when the text is new.
void LogOnce(const std::string& what) {
  static std::set<std::string> seen;
  if (seen.insert(what).second) std::fprintf(stderr, "dos machine: %s not modelled\n", what.c_str());
}

void Idle(bool blocking) {
  const Backend* b = S().backend;
  if (b != nullptr && b->idle != nullptr) {
    b->idle(b->ctx, blocking);
    return;
  }
  // Without an idle hook a non-blocking poll simply returns. A blocking read could wait forever,
  // so it ends the process with a message instead.
  if (blocking) {
    std::fprintf(stderr, "dos machine: a key is read but no backend can deliver one\n");
    std::abort();
  }
}

}  // namespace internal

using internal::S;
using internal::State;

namespace {

// Packs two decimal digits into one byte: 59 gives 5 << 4 | 9 = 0x59. Hundreds are dropped, which
// is why the year is passed in as century and remainder.
std::uint8_t Bcd(int v) { return static_cast<std::uint8_t>(((v / 10) % 10) << 4 | (v % 10)); }

std::uint64_t HostClock() {
  using namespace std::chrono;
  // The origin is fixed at the first call, which therefore returns about 0. Reset does not restart
  // it.
  static const steady_clock::time_point t0 = steady_clock::now();
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now() - t0).count());
}

void Clock(Regs* r) {
  const DateTime t = local_time();
  switch (r->ah()) {
    case 0x00: {
      const std::uint64_t ms = ((t.hour * 60ull + t.minute) * 60 + t.second) * 1000 + t.hundredths * 10ull;
      // The timer runs at 1193180 / 65536 ticks per second. Noon is 43200000 ms and gives 786520
      // ticks (0xC0058), so CX = 0x000C and DX = 0x0058. The product needs 64 bits, and dividing
      // by 1000 last keeps the precision.
      const auto ticks = static_cast<std::uint32_t>(ms * 1193180ull / 65536ull / 1000ull);
      real_writed(kBiosDataSeg, kBdaTimerTicks, ticks);
      r->cx = static_cast<std::uint16_t>(ticks >> 16);
      r->dx = static_cast<std::uint16_t>(ticks);
      // The flag is copied to AL before it is cleared, so one midnight is reported to one caller
      // only.
      r->set_al(real_readb(kBiosDataSeg, kBdaTimerOverflow));
      real_writeb(kBiosDataSeg, kBdaTimerOverflow, 0);
      return;
    }
    case 0x02:  // read the real-time clock; a PC without one leaves the registers alone
      if (!S().config.rtc) return;
      r->set_ch(Bcd(t.hour));
      r->set_cl(Bcd(t.minute));
      r->set_dh(Bcd(t.second));
      r->set_dl(0);
      r->carry = false;
      return;
    case 0x04:
      // As with function 02h, a missing clock leaves even the carry flag alone, so a caller can
      // detect it only by presetting the registers.
      if (!S().config.rtc) return;
      r->set_ch(Bcd(t.year / 100));
      r->set_cl(Bcd(t.year % 100));
      r->set_dh(Bcd(t.month));
      r->set_dl(Bcd(t.day));
      r->carry = false;
      return;
    default:
      internal::LogOnce("int 1Ah function " + std::to_string(r->ah()));
  }
}

void Dos(Regs* r) {
  State& s = S();
  switch (r->ah()) {
    case 0x02:
      s.console += static_cast<char>(r->dl());
      internal::Teletype(r->dl());
      r->set_al(r->dl());
      return;
    case 0x07:
    case 0x08: {
      // The second half of an extended key is handed out before the keyboard is asked again. -1
      // means that none is owed.
      if (s.pending_scan >= 0) {
        r->set_al(static_cast<std::uint8_t>(s.pending_scan));
        s.pending_scan = -1;
        return;
      }
      Regs k;
      k.ax = 0x0000;
      int86(0x16, &k);
      // An extended key arrives with character 0 or E0h. For 4800h or 48E0h this call returns 0
      // and keeps 48h for the next one; an ordinary key such as 1E61h returns 61h and leaves
      // nothing pending.
      if (k.al() == 0 || k.al() == 0xE0) s.pending_scan = k.ah();
      r->set_al(k.al() == 0xE0 ? 0 : k.al());
      return;
    }
    case 0x0B: {
      // A scan code still owed counts as input, so a kbhit between the two halves of an extended
      // key answers yes even when the ring is empty.
      if (s.pending_scan >= 0) {
        r->set_al(0xFF);
        return;
      }
      Regs k;
      k.ax = 0x0100;
      int86(0x16, &k);
      // Int 16h function 01h sets the zero flag when no key waits, and it does not take the key
      // out of the ring.
      r->set_al(k.zero ? 0x00 : 0xFF);
      return;
    }
    case 0x4C:
      // dos_exit does not return, so control cannot fall into the default case.
      dos_exit(r->al());
    default:
      internal::LogOnce("int 21h function " + std::to_string(r->ah()));
  }
}

std::uint16_t EquipmentVideo(const MachineConfig& c) {
  return static_cast<std::uint16_t>(c.video_mode == 7 ? 0x30 : 0x20);
}

// The context is unused because clock_ms looks up the installed backend on each call, so a virtual
// clock also governs the ports.
std::uint64_t PortClockNow(void*) { return clock_ms(); }
const dosports::PortClock kPortClock = {PortClockNow, nullptr};

internal::HeapState& HeapOf(Heap heap) { return heap == Heap::Far ? S().far_heap : S().near_heap; }

void* Allocate(Heap heap, std::size_t size) {
  internal::HeapState& h = HeapOf(heap);
  // The countdown of successes runs first, then the failures. With after = 2 and fail = 1, two
  // calls go through, the third returns null and the fourth succeeds. A negative fail is never
  // decremented, so it lasts until heap_fail or Reset changes it.
  if (h.fail != 0) {
    if (h.after > 0) {
      --h.after;
    } else {
      if (h.fail > 0) --h.fail;
      return nullptr;
    }
  }
  // A request for 0 bytes still takes one byte, so that it yields a distinct pointer that can be
  // tracked and freed.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p != nullptr) h.blocks.insert(p);
  return p;
}

void Release(Heap heap, void* block) {
  if (block == nullptr) return;
  internal::HeapState& h = HeapOf(heap);
  // Only a block recorded for this heap reaches std::free. A near block given to dos_farfree is
  // counted as an error and stays allocated in the near heap.
  if (h.blocks.erase(block) == 0) {
    ++S().heap_errors;
    return;
  }
  std::free(block);
}

}  // namespace

// ---- Memory -----------------------------------------------------------------------------

std::uint32_t real_addr(std::uint16_t seg, std::uint16_t off) {
  // The mask drops bit 20 and above: FFFF:0010 is 0x100000 and becomes address 0.
  return ((static_cast<std::uint32_t>(seg) << 4) + off) & (kMemorySize - 1);
}

std::uint8_t real_readb(std::uint16_t seg, std::uint16_t off) { return internal::Memory()[real_addr(seg, off)]; }
std::uint16_t real_readw(std::uint16_t seg, std::uint16_t off) {
  // The low byte comes first. The cast wraps the offset within the segment, so a word at offset
  // FFFFh takes its high byte from offset 0 of the same segment.
  return static_cast<std::uint16_t>(real_readb(seg, off) | real_readb(seg, static_cast<std::uint16_t>(off + 1)) << 8);
}
std::uint32_t real_readd(std::uint16_t seg, std::uint16_t off) {
  return real_readw(seg, off) | static_cast<std::uint32_t>(real_readw(seg, static_cast<std::uint16_t>(off + 2))) << 16;
}
void real_writeb(std::uint16_t seg, std::uint16_t off, std::uint8_t v) { internal::Memory()[real_addr(seg, off)] = v; }
void real_writew(std::uint16_t seg, std::uint16_t off, std::uint16_t v) {
  real_writeb(seg, off, static_cast<std::uint8_t>(v));
  real_writeb(seg, static_cast<std::uint16_t>(off + 1), static_cast<std::uint8_t>(v >> 8));
}
void real_writed(std::uint16_t seg, std::uint16_t off, std::uint32_t v) {
  real_writew(seg, off, static_cast<std::uint16_t>(v));
  real_writew(seg, static_cast<std::uint16_t>(off + 2), static_cast<std::uint16_t>(v >> 16));
}
// Only the start address is wrapped. Running the pointer past 1 MiB enters the spare 64 KiB, which
// does not mirror address 0, whereas the byte accessors wrap on every access.
std::uint8_t* real_ptr(std::uint16_t seg, std::uint16_t off) { return internal::Memory() + real_addr(seg, off); }

// ---- Interrupts and ports ---------------------------------------------------------------

void int86(int intno, Regs* r) {
  switch (intno) {
    case 0x10: return internal::Video(r);
    case 0x16: return internal::Keyboard(r);
    case 0x1A: return Clock(r);
    case 0x21: return Dos(r);
    case 0x33: return internal::Mouse(r);
    default: internal::LogOnce("int " + std::to_string(intno));
  }
}

void outp(unsigned port, int value) {
  if (port == 0x3D8 || port == 0x3B8) {
    S().crt_mode_port = static_cast<std::uint8_t>(value);
    // Bit 5 decides: 29h turns blinking on and 09h turns it off. The copy in the BIOS data area at
    // 0040:0065 is not updated here.
    S().blink = (value & 0x20) != 0;
    return;
  }
  dosports::outp(port, value);
}

// ---- The machine ------------------------------------------------------------------------

int Reset(const MachineConfig& config, const Backend* backend) {
  // The combination checks come before any change, so a refused configuration leaves the running
  // machine intact. A failure of SetVideoMode or LoadFont further down returns 1 after the old
  // state is already gone.
  const bool text = config.video_mode == 2 || config.video_mode == 3 || config.video_mode == 7;
  if (config.video_mode == 7 && config.adapter == Adapter::Cga) return 1;
  if (config.video_mode != 7 && config.adapter == Adapter::Mda) return 1;
  if (config.rows != 25) {
    if (!text) return 1;
    if (config.rows == 43 && config.adapter != Adapter::Ega) return 1;
    if (config.rows == 50 && config.adapter != Adapter::Vga) return 1;
    if (config.rows != 43 && config.rows != 50) return 1;
  }
  State& s = S();
  // These copies must be taken before the assignment wipes the state. Only the block sets are put
  // back; planned allocation failures, error counts, environment, console log and rand settings
  // return to their defaults.
  const internal::HeapState near_heap = s.near_heap, far_heap = s.far_heap;
  s = State{};
  // Blocks still in use survive a reset, so that their frees are not counted as errors.
  s.near_heap.blocks = near_heap.blocks;
  s.far_heap.blocks = far_heap.blocks;
  s.config = config;
  // The pointer is stored, not the structure, so the Backend must outlive its use by the machine.
  s.backend = backend;
  std::fill(internal::Memory(), internal::Memory() + kMemorySize + 0x10000, std::uint8_t{0});
  real_writew(kBiosDataSeg, kBdaEquipment, EquipmentVideo(config));
  // Equal head and tail mean an empty type-ahead ring.
  real_writew(kBiosDataSeg, kBdaKbdHead, kBdaKbdBuffer);
  real_writew(kBiosDataSeg, kBdaKbdTail, kBdaKbdBuffer);
  if (!internal::SetVideoMode(config.video_mode, true)) return 1;
  if (config.rows != 25 && !internal::LoadFont(8)) return 1;
  // The speaker's tones are stamped by this machine's clock.
  dosports::ResetPorts();
  dosports::SetPortClock(&kPortClock);
  s.mouse_installed = config.mouse;
  internal::MouseReset();
  // Set after MouseReset so that the pointer starts hidden whatever count that call leaves.
  s.mouse_hide = -1;
  return 0;
}

const MachineConfig& Config() { return S().config; }
const Backend* GetBackend() { return S().backend; }

// ---- C runtime pieces --------------------------------------------------------------------

int dos_getch() {
  Regs r;
  r.ax = 0x0700;
  int86(0x21, &r);
  return r.al();
}

int dos_kbhit() {
  Regs r;
  r.ax = 0x0B00;
  int86(0x21, &r);
  return r.al() != 0 ? 1 : 0;
}

void dos_putch(int ch) {
  Regs r;
  r.ax = 0x0200;
  r.dx = static_cast<std::uint8_t>(ch);
  int86(0x21, &r);
}

void dos_cputs(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) dos_putch(static_cast<unsigned char>(*p));
}

const std::string& console_log() { return S().console; }

int dos_system(const char* command_line) {
  const Backend* b = S().backend;
  if (b == nullptr || b->run_command == nullptr) return -1;
  return b->run_command(b->ctx, command_line);
}

void dos_exit(int code) {
  const Backend* b = S().backend;
  // The backend is told first, while the console log and the rest of the state can still be read.
  // If its hook returns, the process ends regardless.
  if (b != nullptr && b->exit != nullptr) b->exit(b->ctx, code);
  std::fflush(nullptr);
  std::exit(code);
}

// The pointer refers to the stored string and holds only until set_program_path or Reset changes
// it.
const char* program_path() { return S().program_path.c_str(); }
void set_program_path(const char* path) { S().program_path = path != nullptr ? path : ""; }

// Names match without regard to case. The result points into the stored value, so changing that
// variable or resetting the machine can invalidate it.
const char* dos_getenv(const char* name) {
  for (const auto& [k, v] : S().env)
    if (strcasecmp(k.c_str(), name) == 0) return v.c_str();
  return nullptr;
}

void dos_setenv(const char* name, const char* value) {
  auto& env = S().env;
  for (auto it = env.begin(); it != env.end(); ++it) {
    if (strcasecmp(it->first.c_str(), name) != 0) continue;
    if (value == nullptr) {
      // Erasing invalidates the iterator, so the loop must be left straight afterwards.
      env.erase(it);
    } else {
      // The value is replaced but the name keeps its first spelling: setting "path" after "PATH"
      // leaves one entry called "PATH".
      it->second = value;
    }
    return;
  }
  if (value != nullptr) env.emplace_back(name, value);
}

void* dos_malloc(std::size_t size) { return Allocate(Heap::Near, size); }
void dos_free(void* block) { Release(Heap::Near, block); }
void* dos_farmalloc(std::uint32_t size) { return Allocate(Heap::Far, size); }
void dos_farfree(void* block) { Release(Heap::Far, block); }

// Replaces any earlier plan for this heap. A count of 0 switches failures off, whatever `after`
// says.
void heap_fail(Heap heap, int after, int count) {
  internal::HeapState& h = HeapOf(heap);
  h.after = after;
  h.fail = count;
}

int heap_blocks(Heap heap) { return static_cast<int>(HeapOf(heap).blocks.size()); }
int heap_errors() { return S().heap_errors; }
void dos_heap_release() { ++S().heap_releases; }
int heap_release_count() { return S().heap_releases; }

int dos_rand() {
  State& s = S();
  if (!s.rand_sequence.empty()) {
    // The position wraps by the modulo, so a list of three values repeats from the fourth call.
    // The generator's seed does not move while a list is set.
    const std::uint16_t v = s.rand_sequence[s.rand_pos++ % s.rand_sequence.size()];
    return v & 0x7FFF;
  }
  // The result is bits 16 to 30 of the new seed. After dos_srand(1) the seed becomes 2745024, and
  // the first number is 41.
  s.rand_seed = s.rand_seed * 214013u + 2531011u;
  return static_cast<int>((s.rand_seed >> 16) & 0x7FFF);
}

void dos_srand(unsigned seed) { S().rand_seed = seed; }

void set_rand_sequence(const std::vector<std::uint16_t>& values) {
  S().rand_sequence = values;
  S().rand_pos = 0;
}

std::uint64_t clock_ms() {
  const Backend* b = S().backend;
  if (b != nullptr && b->clock_ms != nullptr) return b->clock_ms(b->ctx);
  return HostClock();
}

DateTime local_time() {
  const Backend* b = S().backend;
  DateTime t{};
  if (b != nullptr && b->local_time != nullptr) {
    b->local_time(b->ctx, &t);
    return t;
  }
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm counts years from 1900 and months from 0. std::time has whole seconds only, so the
  // hundredths are 0 and the int 1Ah tick count moves in one-second jumps without a backend clock.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}

void spin(std::uint32_t iterations) {
  const Backend* b = S().backend;
  // Without a hook the countdown takes no time at all.
  if (b != nullptr && b->spin != nullptr) b->spin(b->ctx, iterations);
}

}  // namespace dosm
