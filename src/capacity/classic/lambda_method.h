// The Revised Lambda method: lambda friction over the embedded length and the
// Nq end bearing.
#pragma once

#include "capacity/method_description.h"

namespace velko {

// Section area (in2 or mm2) that enters the pile compressibility number: the
// tip area when one is given, otherwise the ring of OD and ENDID.
double LambdaSectionArea(const AnalysisModel& m);

// Fills LAMCOH, SIGVAREA, COHAREA, LAMSIGAVG, LAMCOHAVG, FLAMBDA, QLAMBDA and
// the load-transfer column CUMFRIC(Lambda) for rows 1..NROWS. QLAMBDA ends as
// the LRFD-factored skin friction that the table prints.
void LambdaMethod(AnalysisModel& m);

extern const MethodDescription kLambdaMethod;

}  // namespace velko
