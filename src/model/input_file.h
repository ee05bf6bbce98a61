// Reading of the input data file into the analysis model: the title lines,
// the pile-dimension line and the free-format groups, with the defaults and
// unit conversions that belong to reading.
#pragma once

#include <string>
#include <string_view>

#include "model/analysis_model.h"
#include "model/free_format.h"

namespace velko {

// Reads the whole input data file into a deck (ReadDeck) and fills the model
// from it (FillModel): every value that breaks the format or that the schema
// refuses ends the read with InputFileError naming the file, the line and the
// item.
void ReadInputFile(AnalysisModel& m, FreeFormatReader& in);

// Parses the numbers of the pile-dimension line (its first 1000 characters)
// into m.COLUMNS, at most 50, and returns their count (also m.NCOLUMNS). The
// parse stops at a token that is not a number; that token is returned through
// `badToken` (empty when every token was a number).
int ParseColumns(std::string_view text, AnalysisModel& m, std::string* badToken = nullptr);

// COLUMNS(position) when the line held at least `position` numbers, else `def`.
double ColumnOrDefault(const AnalysisModel& m, int position, double def);

}  // namespace velko
