// The files that `velko serve` serves, embedded into the program at build
// time: the page, its script and style, the charting library with its licence
// and the example inputs.
#ifndef VELKO_CLI_SERVE_ASSETS_H
#define VELKO_CLI_SERVE_ASSETS_H

#include <cstddef>
#include <string_view>
#include <vector>

namespace velko::serve {

struct Asset {
  std::string_view path;  // "/index.html", "/examples/pile.dat", ...
  const char* data;
  std::size_t size;
  std::string_view Text() const { return {data, size}; }
};

// Every embedded file, in the order the build lists them.
const std::vector<Asset>& Assets();

// The asset at exactly this path, or nullptr.
const Asset* FindAsset(std::string_view path);

// The Content-Type of a file from its extension.
std::string_view ContentType(std::string_view path);

}  // namespace velko::serve

#endif
