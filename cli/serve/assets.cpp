#include "serve/assets.h"

#include <algorithm>

namespace velko::serve {

const Asset* FindAsset(std::string_view path) {
  const std::vector<Asset>& assets = Assets();
  const auto it = std::find_if(assets.begin(), assets.end(), [&](const Asset& a) { return a.path == path; });
  return it == assets.end() ? nullptr : &*it;
}

std::string_view ContentType(std::string_view path) {
  const auto ends = [&](std::string_view ext) { return path.size() >= ext.size() && path.ends_with(ext); };
  if (ends(".html")) return "text/html; charset=utf-8";
  if (ends(".js")) return "text/javascript; charset=utf-8";
  if (ends(".css")) return "text/css; charset=utf-8";
  if (ends(".svg")) return "image/svg+xml";
  if (ends(".png")) return "image/png";
  return "text/plain; charset=utf-8";
}

}  // namespace velko::serve
