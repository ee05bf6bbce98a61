// What the tables and notices need to know about each capacity method: its
// input code, the title of its table and a short name.
#pragma once

#include <string_view>

namespace velko {

struct MethodInfo {
  int id;                  // MethodId (MODE)
  int inputCode;           // METHOD(k) / LTMETHOD code
  std::string_view title;  // title of the capacity table
  std::string_view name;   // short name used in notices
};

// Info of a MethodId 1..11.
const MethodInfo& MethodInfoOf(int id);

}  // namespace velko
