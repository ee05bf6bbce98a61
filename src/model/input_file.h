// The first step of preparing an analysis: the input data file and the cone
// profile as written, copied into the analysis model with the defaults and
// unit conversions of the format. Only the preparation of a run calls these;
// the deck keeps the values as written for the input echo.
#pragma once

#include "model/analysis_model.h"
#include "velko/input_format.h"

namespace velko {

// Fills the model's input fields from the deck: pile dimensions (the tip area
// in ft2 or m2, the diameter of a pile given by its perimeter), options,
// methods, the soil table with its defaults, water table, unit conversions and
// "no limit" markers, the auxiliary tables, the offshore count and the unit
// labels; and the lines of the items the run's checks name. The soil columns
// of the user unit skin friction and end bearing keep the values as written
// (the grid takes them so).
void FillModel(const InputDeck& deck, AnalysisModel& m);
void FillProfile(const ConeProfile& profile, AnalysisModel& m);

}  // namespace velko
