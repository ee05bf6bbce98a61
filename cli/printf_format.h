// printf-style text of the command line's summaries.
#pragma once

#include <cstdio>
#include <string>

namespace velko::cli {

// The text of `layout` with `values`, cut at 1023 characters.
std::string Format(const char* layout, auto... values) {
  char buf[1024];
  std::snprintf(buf, sizeof buf, layout, values...);
  return buf;
}

}  // namespace velko::cli
