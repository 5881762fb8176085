// The voice inbox: packets stored in inbox.jsonl for machines and in inbox.md for people,
// and the list of agents that read them.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"

namespace pellomar {

class Inbox {
 public:
  // `store` is the data folder; the inbox never creates it. inbox.md dates its packets in the
  // ICU locale `dateLocale`.
  Inbox(const std::filesystem::path& store, std::string dateLocale);

  // Appends the packet, unchanged, as one line of inbox.jsonl, and its block to inbox.md
  // (with the header first when that file is new or empty): both or, on failure, neither. A
  // packet that cannot be written as JSON changes neither file.
  std::optional<Error> add(const nlohmann::json& packet) const;
  // Brings inbox.md in step with inbox.jsonl after a crash between or inside the two appends:
  // a torn last block is cut back, and the packets past the last whole block get theirs. An
  // inbox.md that is not as this inbox writes it (edited by hand) is left as it is.
  void repair() const;
  // Deletes both inbox files; agents.json stays.
  void clear() const;
  // Takes every packet whose "id" is `id` out of inbox.jsonl, and writes inbox.md afresh from
  // what is left (inbox_rewrite.cpp). Each file is replaced whole under its lock, so a reader
  // sees the old file or the new one. Whether a packet went, or why nothing changed.
  struct Removal {
    bool removed = false;
    std::optional<Error> failure;
  };
  Removal remove(std::string_view id) const;
  // The packets whose text holds `query`, letter case aside, newest first, at most `limit`
  // (inbox_search.cpp).
  std::vector<nlohmann::json> search(std::string_view query, size_t limit) const;
  // The agents recorded in agents.json, the most recent connection first.
  std::vector<std::string> agents() const;

  const std::filesystem::path& jsonl() const { return jsonl_; }
  const std::filesystem::path& markdown() const { return markdown_; }

 private:
  std::filesystem::path jsonl_;
  std::filesystem::path markdown_;
  std::filesystem::path agentsPath_;
  std::string dateLocale_;
};

}  // namespace pellomar
