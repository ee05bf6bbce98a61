#include "batch_json.h"

#include "json_text.h"
#include "velko/run.h"

namespace velko::cli {

bool BatchJson::Open(const std::string& target) {
  if (!out_.Open(target, "JSON file")) return false;
  return out_.Write("{\n \"schema\": \"velko-batch-results\",\n \"schemaVersion\": " +
                    std::to_string(kJsonSchemaVersion) + ",\n \"runs\": [");
}

void BatchJson::WaitForTurn(std::size_t index) {
  std::unique_lock<std::mutex> lock(mutex_);
  turn_.wait(lock, [&] { return index < written_ + window_; });
}

void BatchJson::WriteRun(const std::string& input, const std::string& document) {
  const std::string name = JsonString(input);
  std::string_view body(document);
  while (!body.empty() && body.back() == '\n') body.remove_suffix(1);
  out_.Write(written_ == 0 ? "\n  " : ",\n  ");
  out_.Write("{\"input\": " + name + ", \"results\": ");
  out_.Write(body);
  out_.Write("}");
}

void BatchJson::Add(std::size_t index, const std::string& input, std::string document) {
  std::lock_guard<std::mutex> lock(mutex_);
  waiting_.emplace(index, std::make_pair(input, std::move(document)));
  for (auto it = waiting_.find(written_); it != waiting_.end(); it = waiting_.find(written_)) {
    WriteRun(it->second.first, it->second.second);
    waiting_.erase(it);
    ++written_;
  }
  turn_.notify_all();
}

bool BatchJson::Close() {
  out_.Write("\n ]\n}\n");
  return out_.Commit();
}

}  // namespace velko::cli
