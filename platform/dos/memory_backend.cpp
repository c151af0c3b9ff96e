// The scripted backend of the DOS machine.
#include "platform/dos/memory_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/dos/keys.h"

namespace dosm {

// The thunks are matched to Backend's members by position, so their order must follow that
// declaration. The context is this object's own address, which a copied backend_ would still point
// to; hence the class cannot be copied.
MemoryBackend::MemoryBackend()
    : backend_{this, IdleThunk, ClockThunk, TimeThunk, CommandThunk, ExitThunk, SpinThunk} {}

// Clears the script and the records of a run, so events must be queued after this call. Step,
// start time, idle limit, callbacks, command result and the idle poll count carry over.
int MemoryBackend::Install(const MachineConfig& config) {
  script_.clear();
  commands_.clear();
  spin_total_ = 0;
  now_ = due_ = last_progress_ = 0;
  // Check counts as already seen, so the first event is not held back.
  last_kind_ = Kind::Check;
  return Reset(config, &backend_);
}

MemoryBackend& MemoryBackend::Key(std::uint16_t code) {
  script_.push_back({Kind::Key, code, 0, 0, 0, 0, {}});
  return *this;
}

MemoryBackend& MemoryBackend::Keys(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) Key(keys::Char(static_cast<unsigned char>(*p)));
  return *this;
}

MemoryBackend& MemoryBackend::Mouse(int row, int col, int buttons) {
  script_.push_back({Kind::Mouse, 0, row, col, buttons, 0, {}});
  return *this;
}

// The release is an event of its own and waits until the program has read the pressed state.
MemoryBackend& MemoryBackend::Click(int row, int col, int buttons) { return Mouse(row, col, buttons).Mouse(row, col, 0); }

MemoryBackend& MemoryBackend::Shift(std::uint8_t flags) {
  script_.push_back({Kind::Shift, flags, 0, 0, 0, 0, {}});
  return *this;
}

MemoryBackend& MemoryBackend::Wait(std::uint32_t ms) {
  script_.push_back({Kind::Wait, 0, 0, 0, 0, ms, {}});
  return *this;
}

MemoryBackend& MemoryBackend::Check(std::function<void()> fn) {
  script_.push_back({Kind::Check, 0, 0, 0, 0, 0, std::move(fn)});
  return *this;
}

void MemoryBackend::IdleThunk(void* ctx, bool blocking) { static_cast<MemoryBackend*>(ctx)->Idle(blocking); }
std::uint64_t MemoryBackend::ClockThunk(void* ctx) { return static_cast<MemoryBackend*>(ctx)->now_; }

void MemoryBackend::TimeThunk(void* ctx, DateTime* out) {
  const auto* self = static_cast<MemoryBackend*>(ctx);
  DateTime t = self->start_;
  // Everything is counted in hundredths of a second. Starting at 23:59:59 with the clock at 2000
  // ms, the total is 8639900 + 200 = 8640100, which leaves 100 within the day: 00:00:01 on the
  // next day.
  const std::uint64_t total = ((t.hour * 60ull + t.minute) * 60 + t.second) * 100 + t.hundredths + self->now_ / 10;
  const std::uint64_t day = 24ull * 60 * 60 * 100;
  const std::uint64_t in_day = total % day;
  t.hundredths = static_cast<int>(in_day % 100);
  t.second = static_cast<int>(in_day / 100 % 60);
  t.minute = static_cast<int>(in_day / 6000 % 60);
  t.hour = static_cast<int>(in_day / 360000);
  t.day += static_cast<int>(total / day);  // tests stay within their month
  *out = t;
}

int MemoryBackend::CommandThunk(void* ctx, const char* line) {
  auto* self = static_cast<MemoryBackend*>(ctx);
  self->commands_.emplace_back(line);
  // The line is recorded first, so the callback finds it in Commands(). The result is read
  // afterwards, so the callback can still choose it with SetCommandResult.
  if (self->on_command_) self->on_command_();
  return self->command_result_;
}

void MemoryBackend::ExitThunk(void*, int code) {
  std::fprintf(stderr, "memory backend: exit %d; console: %s\n", code, console_log().c_str());
}

void MemoryBackend::SpinThunk(void* ctx, std::uint32_t n) {
  auto* self = static_cast<MemoryBackend*>(ctx);
  self->spin_total_ += n;
  if (self->on_spin_) self->on_spin_();
}

bool MemoryBackend::LastSeen() const {
  const InputReads now = input_reads();
  switch (last_kind_) {
    // A key counts as seen once the ring is empty, so keys are handed over one at a time.
    case Kind::Key: return kbd_count() == 0;
    case Kind::Mouse: return now.mouse_reads > reads_at_delivery_.mouse_reads;
    case Kind::Shift: return now.shift_reads > reads_at_delivery_.shift_reads;
    default: return true;
  }
}

void MemoryBackend::Deliver() {
  // Waits and checks take no look of the program; keep going until an input was given.
  while (!script_.empty() && now_ >= due_ && LastSeen()) {
    // The event is taken off the queue before it runs, so a check may itself append to the script.
    Event e = std::move(script_.front());
    script_.pop_front();
    last_progress_ = now_;
    switch (e.kind) {
      case Kind::Wait:
        // The loop condition is tested again after this, so a nonzero wait stops delivery until
        // the clock reaches due_.
        due_ = now_ + e.ms;
        continue;
      case Kind::Check:
        if (e.fn) e.fn();
        continue;
      case Kind::Key:
        (void)kbd_push(e.code);
        break;
      case Kind::Mouse:
        // A text cell is 8 by 8 mouse units: row 2, column 10 becomes x = 80, y = 16.
        mouse_move(e.col * 8, e.row * 8);
        mouse_set_buttons(e.buttons);
        break;
      case Kind::Shift:
        set_shift_flags(static_cast<std::uint8_t>(e.code));
        break;
    }
    last_kind_ = e.kind;
    // The counters are taken after delivery, so only later reads by the program release the next
    // event.
    reads_at_delivery_ = input_reads();
    return;
  }
}

void MemoryBackend::Starve(const std::string& why) {
  if (on_starved_) {
    on_starved_(why);
    return;
  }
  std::fprintf(stderr, "memory backend: %s\n", why.c_str());
  std::abort();
}

void MemoryBackend::Idle(bool blocking) {
  ++idle_polls_;
  // The clock moves before delivery, so a pause that ends with this step lets its successor
  // through in the same poll.
  now_ += step_;
  Deliver();
  // Nothing is left that could satisfy a blocking read, so this is reported at once, without
  // waiting for the idle limit.
  if (blocking && script_.empty() && kbd_count() == 0) {
    Starve("the script ran out: a key is read and none is left");
    return;
  }
  const bool pausing = !script_.empty() && now_ < due_;
  if (!pausing && now_ - std::max(last_progress_, due_) > idle_limit_) {
    Starve(script_.empty() ? "the script ran out: the program keeps waiting with nothing left to deliver"
                           : "the script is stuck: the program does not look at what comes next");
    last_progress_ = now_;
  }
}

}  // namespace dosm
