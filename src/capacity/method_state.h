// The state of a single method: the columns and values its routines keep
// between segments and rows. A method with state declares its state struct in
// its own file and names it in its description (`state = SlotFor<State>()`);
// the states of all methods lie side by side, in the order of the method
// table, in the model's method-state block, which starts every run as zero
// bytes. A state therefore starts every run with all members zero.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

#include "core/method_id.h"
#include "model/analysis_model.h"

namespace velko {

// Size and alignment of a method's state; {0, 1} for a method without one.
struct StateSlot {
  std::size_t bytes = 0;
  std::size_t align = 1;
};

template <class State>
constexpr StateSlot SlotFor() {
  // Zero bytes are the initial state, and nothing is run when a run ends.
  static_assert(std::is_trivially_copyable_v<State> && std::is_trivially_destructible_v<State>,
                "a method state is plain data that starts as zero bytes");
  static_assert(alignof(State) <= alignof(MethodStateBlock), "a method state must fit the block's alignment");
  static_assert(sizeof(State) <= kMethodStateBytes, "a method state must fit the method-state block");
  return {sizeof(State), alignof(State)};
}

// Where the state of a method starts in the method-state block, laid out from
// the method table (every state at its alignment, in table order). Throws
// InternalError when the states together do not fit the block.
std::size_t MethodStateOffset(MethodId id);

// Bytes of the block that the states of the method table take.
std::size_t MethodStateBytesUsed();

// The state of method `id`, which must be of type State (the type its
// description names).
template <class State>
State& MethodState(AnalysisModel& m, MethodId id) {
  std::byte* const at = m.METHODSTATE.bytes.data() + MethodStateOffset(id);
  return *std::launder(reinterpret_cast<State*>(at));
}

template <class State>
const State& MethodState(const AnalysisModel& m, MethodId id) {
  const std::byte* const at = m.METHODSTATE.bytes.data() + MethodStateOffset(id);
  return *std::launder(reinterpret_cast<const State*>(at));
}

}  // namespace velko
