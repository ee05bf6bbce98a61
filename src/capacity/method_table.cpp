// The table of capacity methods, in the order the run computes them. A method
// is one file under classic/ or cpt/ that defines its description, and one row
// here.
#include <array>
#include <cstddef>
#include <string>

#include "capacity/classic/api_method.h"
#include "capacity/classic/fhwa_method.h"
#include "capacity/classic/general_method.h"
#include "capacity/classic/lambda_method.h"
#include "capacity/classic/usace_method.h"
#include "capacity/cpt/alm_hamre_method.h"
#include "capacity/cpt/fugro_method.h"
#include "capacity/cpt/icp_method.h"
#include "capacity/cpt/ngi_method.h"
#include "capacity/cpt/ucpt_method.h"
#include "capacity/cpt/uwa_method.h"
#include "capacity/method_description.h"
#include "core/internal_error.h"

namespace velko {

namespace {

const std::array<const MethodDescription*, kMethods> kMethodTable = {
    &kGeneralMethod,  // pass 1, when user unit values exist
    &kFhwaMethod,     // pass 1, the classic group
    &kUsaceMethod,   &kLambdaMethod,
    &kApiMethod,  // pass 2
    &kNgiMethod,  // pass 2, the offshore group
    &kIcpMethod,     &kFugroMethod,  &kUwaMethod, &kUcptMethod, &kAlmHamreMethod,
};

// Where each method's state starts in the method-state block (by MethodId),
// and the bytes all of them take: every state at its alignment, one after
// the other in table order.
struct StateLayout {
  ByMethod<std::size_t> offset;
  std::size_t used = 0;
};

StateLayout LayOutStates() {
  StateLayout layout;
  for (const MethodDescription* d : kMethodTable) {
    const std::size_t align = d->state.align;
    const std::size_t at = (layout.used + align - 1) / align * align;
    layout.offset(d->id) = at;
    layout.used = at + d->state.bytes;
  }
  if (layout.used > kMethodStateBytes)
    throw InternalError("the method states take " + std::to_string(layout.used) + " bytes; the block holds " +
                        std::to_string(kMethodStateBytes));
  return layout;
}

// Laid out once; the table is constant, and so is the layout.
const StateLayout& Layout() {
  static const StateLayout layout = LayOutStates();
  return layout;
}

}  // namespace

std::span<const MethodDescription* const> MethodTable() { return kMethodTable; }

std::size_t MethodStateOffset(MethodId id) { return Layout().offset(id); }

std::size_t MethodStateBytesUsed() { return Layout().used; }

std::optional<MethodId> MethodIdOfInputCode(int code) {
  for (const MethodDescription* d : kMethodTable)
    if (Index(d->code) == code) return d->id;
  return std::nullopt;
}

InputCode InputCodeOf(MethodId id) { return Describe(id).code; }

bool IsSelected(const AnalysisModel& m, MethodId id) { return m.METHOD(Index(InputCodeOf(id))) == 1; }

const MethodDescription& Describe(MethodId id) {
  for (const MethodDescription* d : kMethodTable)
    if (d->id == id) return *d;
  throw InternalError("no description of method " + std::to_string(Index(id)));
}

}  // namespace velko
