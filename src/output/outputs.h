// The two files the writers of the output layer fill. A writer takes the
// analysis and its results const: nothing that prints changes what is
// computed.
#pragma once

#include "report/output_unit.h"

namespace velko {

struct Outputs {
  OutputUnit& report;   // unit 8
  OutputUnit& graphic;  // unit 6
};

}  // namespace velko
