// Reader of the engine's input text files: free-format groups of numbers and
// whole text lines. Every failure throws InputError whose message names the
// file, the line number and the item that was expected.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

// One item of a group: an integer or a real variable, with the name used in
// error messages.
struct GroupItem {
  enum class Kind { Int, Real };
  Kind kind;
  int* i = nullptr;
  double* d = nullptr;
  const char* name = "";
};
inline GroupItem IntItem(int& v, const char* name) { return {GroupItem::Kind::Int, &v, nullptr, name}; }
inline GroupItem RealItem(double& v, const char* name) { return {GroupItem::Kind::Real, nullptr, &v, name}; }

// The largest magnitude of a real read from an input file. No quantity of a
// pile analysis comes near it in either unit system (moduli in kPa are about
// 1E+08, the "no limit" marker is 9999999), while values near the largest
// double would overflow the computation to infinities.
inline constexpr double kLargestInputMagnitude = 1e15;

class FreeFormatReader {
 public:
  // `fileName` is used in messages only; `content` is the whole file.
  FreeFormatReader(std::string fileName, std::string content);

  // Reads one group. The group starts on the next unread line; numbers are
  // separated by blanks (or tabs), commas or line ends, and a blank line is
  // just a line end; surplus numbers on the group's last line are ignored. A
  // null value (",," or a comma at the start of a line) leaves the item
  // unchanged; r*value repeats a value (r* alone stands for r null values); a
  // slash ends the group leaving the remaining items unchanged. Reals accept
  // an optional sign, "5." and ".5", and an E or D exponent, up to
  // kLargestInputMagnitude; an integer item must be written as an integer
  // (no point, no exponent).
  // `suffix` is appended to every item name in messages, e.g. " of soil row 3"
  // or "(2)".
  void ReadGroup(std::initializer_list<GroupItem> items, std::string_view suffix = {});
  void ReadGroup(std::span<const GroupItem> items, std::string_view suffix = {});

  // Reads the next line as text (without its line end; a trailing '\r' is
  // dropped). `name` names the record in messages. Throws InputError at end
  // of file.
  std::string ReadLine(const char* name);

  // True when no line is left.
  bool AtEnd() const;
  // Number of the last line read (1-based; 0 before the first).
  int LineNumber() const { return line_; }
  const std::string& FileName() const { return file_; }

  // Throws InputError "<file>, line <n>: <message>" for the last line read.
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  [[noreturn]] void FailAtEnd(const std::string& item) const;

  std::string file_;
  std::vector<std::string> lines_;
  int line_ = 0;
};

// Parses numbers from one line of text with the free-format rules, at most
// `maxCount` of them; stops at the end of the text, at a slash, or at the first
// token that is not a number (which it reports through `badToken`, empty when
// every token was a number). Null values count as zero.
std::vector<double> ParseNumbers(std::string_view text, int maxCount, std::string* badToken);

// The message for `item`, written as `raw`, beyond kLargestInputMagnitude.
std::string TooLarge(const std::string& item, std::string_view raw);

// Reads a whole file into `content`; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& content);

}  // namespace velko
