#include "serve/deck_routes.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "serve/run_request.h"
#include "velko/input_format.h"

namespace velko::serve {
namespace {

using httplib::Request;
using httplib::Response;
using Json = nlohmann::json;

constexpr const char* kJson = "application/json; charset=utf-8";
constexpr std::size_t kMaxFileText = 4u << 20;

void Send(Response& res, int status, const Json& doc) {
  res.status = status;
  res.set_content(doc.dump(-1, ' ', false, Json::error_handler_t::replace), kJson);
}

Json ProblemJson(const InputProblem& p) {
  return {{"file", p.file}, {"line", p.line}, {"item", p.item}, {"message", p.message}};
}

// A refused file or deck: 422 with the problem (file, line, item, message).
void SendProblem(Response& res, const InputProblem& p) {
  Send(res, 422, {{"error", p.message}, {"problem", ProblemJson(p)}});
}

// The JSON object of a request body, or nothing (the response then says why).
std::optional<Json> BodyObject(const Request& req, Response& res) {
  if (!req.get_header_value("Content-Type").starts_with("application/json")) {
    Send(res, 415, {{"error", "the request is a JSON body with Content-Type: application/json"}});
    return std::nullopt;
  }
  Json doc = Json::parse(req.body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Send(res, 400, {{"error", "the request body must be a JSON object"}});
    return std::nullopt;
  }
  return doc;
}

// An optional text item of a body: nothing when absent or null; false when
// it is not a text of at most 4 MiB.
bool TextItem(const Json& doc, const char* key, std::optional<std::string>& text, Response& res) {
  if (!doc.contains(key) || doc[key].is_null()) return true;
  if (!doc[key].is_string() || doc[key].get_ref<const std::string&>().size() > kMaxFileText) {
    Send(res, 400, {{"error", std::string("\"") + key + "\" must be the text of a file of at most 4 MiB"}});
    return false;
  }
  text = doc[key].get<std::string>();
  return true;
}

}  // namespace

void InstallDeckRoutes(httplib::Server& server) {
  server.Get("/api/schema", [](const Request&, Response& res) { res.set_content(InputSchemaJson(), kJson); });

  // Input texts to items: {name, input, profile} -> {deck, profile}.
  server.Post("/api/deck/read", [](const Request& req, Response& res) {
    const std::optional<Json> doc = BodyObject(req, res);
    if (!doc) return;
    std::optional<std::string> name, input, profile;
    if (!TextItem(*doc, "name", name, res) || !TextItem(*doc, "input", input, res) ||
        !TextItem(*doc, "profile", profile, res)) {
      return;
    }
    if (!input) return Send(res, 400, {{"error", "\"input\" (the text of the input data file) is missing"}});
    const std::string base = name && IsPlainName(*name) ? *name : "pile";
    const InputDeckRead deck = ReadInputDeck(*input, base + ".dat");
    if (!deck.deck) return SendProblem(res, deck.problem);
    Json out{{"deck", Json::parse(InputDeckToJson(*deck.deck))}, {"profile", nullptr}};
    if (profile) {
      const ConeProfileRead cone = ReadConeProfile(*profile, base + ".cpt");
      if (!cone.profile) return SendProblem(res, cone.problem);
      out["profile"] = Json::parse(ConeProfileToJson(*cone.profile));
    }
    Send(res, 200, out);
  });

  // Items to input texts: {deck, profile} -> {input, profile}.
  server.Post("/api/deck/write", [](const Request& req, Response& res) {
    const std::optional<Json> doc = BodyObject(req, res);
    if (!doc) return;
    if (!doc->contains("deck") || !(*doc)["deck"].is_object()) {
      return Send(res, 400, {{"error", "\"deck\" (the input as items) is missing"}});
    }
    const InputDeckRead deck = InputDeckFromJson((*doc)["deck"].dump());
    if (!deck.deck) return SendProblem(res, deck.problem);
    Json out;
    try {
      out["input"] = WriteInputDeck(*deck.deck);
    } catch (const std::invalid_argument& e) {
      return Send(res, 422,
                  {{"error", e.what()}, {"problem", {{"file", ""}, {"line", 0}, {"item", ""}, {"message", e.what()}}}});
    }
    out["profile"] = nullptr;
    if (doc->contains("profile") && !(*doc)["profile"].is_null()) {
      const ConeProfileRead cone = ConeProfileFromJson((*doc)["profile"].dump());
      if (!cone.profile) return SendProblem(res, cone.problem);
      out["profile"] = WriteConeProfile(*cone.profile);
    }
    Send(res, 200, out);
  });
}

}  // namespace velko::serve
