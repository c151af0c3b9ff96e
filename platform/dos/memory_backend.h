// The memory backend for tests: a script of keys, mouse events, shift states, pauses and
// checks played to the program as it polls, a virtual clock that advances on every idle poll,
// scripted results of the command interpreter, and a failure (not a hang) when the program
// waits for input the script will never give.
//
// Each event is delivered only after the program has seen the one before (a key read from the
// type-ahead ring, a mouse state or the shift flags read once), so a click is never pressed
// and released between two looks.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/machine.h"

namespace dosm {

class MemoryBackend {
 public:
  MemoryBackend();
  MemoryBackend(const MemoryBackend&) = delete;
  MemoryBackend& operator=(const MemoryBackend&) = delete;

  // Resets the machine with this backend installed.
  [[nodiscard]] int Install(const MachineConfig& config = MachineConfig{});

  // Script.
  MemoryBackend& Key(std::uint16_t code);
  MemoryBackend& Keys(const char* text);                 // each character as typed
  MemoryBackend& Mouse(int row, int col, int buttons);   // pointer to a text cell, buttons held
  MemoryBackend& Click(int row, int col, int buttons = 1);  // press there, then release
  MemoryBackend& Shift(std::uint8_t flags);
  MemoryBackend& Wait(std::uint32_t ms);                  // the next event comes this much later
  MemoryBackend& Check(std::function<void()> fn);         // runs when reached
  bool ScriptDone() const { return script_.empty(); }

  // The virtual clock: milliseconds since Install, advanced `step` per idle poll.
  std::uint64_t Now() const { return now_; }
  void SetStep(std::uint32_t ms) { step_ = ms; }
  void Advance(std::uint64_t ms) { now_ += ms; }
  // The date and time at clock 0.
  void SetStartTime(const DateTime& t) { start_ = t; }
  // Idle time with nothing to deliver after which the program counts as hung.
  void SetIdleLimit(std::uint64_t ms) { idle_limit_ = ms; }
  // Called when the script ran out; the default prints `why` and aborts. A replacement must
  // end the wait (push a key) or not return.
  void OnStarved(std::function<void(const std::string& why)> fn) { on_starved_ = std::move(fn); }

  // The command interpreter: every command line run, and the result to give.
  const std::vector<std::string>& Commands() const { return commands_; }
  void SetCommandResult(int result) { command_result_ = result; }
  // Runs while the interpreter "runs" a command (the screen as the program left it).
  void OnCommand(std::function<void()> fn) { on_command_ = std::move(fn); }
  // Busy countdowns: their total, and a call after each (the animation's steps).
  std::uint64_t SpinTotal() const { return spin_total_; }
  void OnSpin(std::function<void()> fn) { on_spin_ = std::move(fn); }
  std::uint64_t IdlePolls() const { return idle_polls_; }

 private:
  enum class Kind { Key, Mouse, Shift, Wait, Check };
  struct Event {
    Kind kind;
    std::uint16_t code;
    int row, col, buttons;
    std::uint32_t ms;
    std::function<void()> fn;
  };

  static void IdleThunk(void* ctx, bool blocking);
  static std::uint64_t ClockThunk(void* ctx);
  static void TimeThunk(void* ctx, DateTime* out);
  static int CommandThunk(void* ctx, const char* line);
  static void ExitThunk(void* ctx, int code);
  static void SpinThunk(void* ctx, std::uint32_t n);

  void Idle(bool blocking);
  bool LastSeen() const;
  void Deliver();
  void Starve(const std::string& why);

  Backend backend_;
  std::deque<Event> script_;
  Kind last_kind_ = Kind::Check;
  InputReads reads_at_delivery_{};
  std::uint64_t now_ = 0;
  std::uint64_t due_ = 0;            // the front event may not come before this
  std::uint64_t last_progress_ = 0;  // the last delivery
  std::uint32_t step_ = 1;
  std::uint64_t idle_limit_ = 30ull * 60 * 1000;
  DateTime start_{1995, 3, 5, 14, 7, 0, 0};
  std::function<void(const std::string&)> on_starved_;
  std::vector<std::string> commands_;
  std::function<void()> on_command_;
  std::function<void()> on_spin_;
  int command_result_ = 0;
  std::uint64_t spin_total_ = 0;
  std::uint64_t idle_polls_ = 0;  // 64 bits: no run, however long, fills it
};

}  // namespace dosm
