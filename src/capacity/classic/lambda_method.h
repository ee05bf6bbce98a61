// The Revised Lambda method: lambda friction over the embedded length and the
// Nq end bearing.
#pragma once

#include "capacity/method_description.h"

namespace velko {

// Section area (in2 or mm2) that enters the pile compressibility number: the
// tip area when one is given, otherwise the ring of OD and ENDID.
double LambdaSectionArea(const AnalysisModel& m);

// The Revised Lambda method's state: per segment the cohesion term, the
// stress and cohesion areas; per row the means over the embedded length, the
// unit friction of the increment ending at the row and the cumulative skin
// friction (factored at the end).
struct LambdaState {
  SegArr LAMCOH, SIGVAREA, COHAREA;
  RowArr LAMSIGAVG, LAMCOHAVG, FLAMBDA, QLAMBDA;
};
LambdaState& LambdaStateOf(AnalysisModel& m);
const LambdaState& LambdaStateOf(const AnalysisModel& m);

// Fills the state's columns and the load-transfer column CUMFRIC(Lambda) for
// rows 1..NROWS. QLAMBDA ends as the LRFD-factored skin friction that the
// table prints.
void LambdaMethod(AnalysisModel& m);

extern const MethodDescription kLambdaMethod;

}  // namespace velko
