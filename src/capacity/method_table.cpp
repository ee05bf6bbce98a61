// The table of capacity methods, in the order the run computes them. A method
// is one file under classic/ or cpt/ that defines its description, and one row
// here.
#include <array>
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

}  // namespace

std::span<const MethodDescription* const> MethodTable() { return kMethodTable; }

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
