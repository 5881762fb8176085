/*
 * Turns voice groups into JSON text and back, strict on the way out and lenient on the way in. One
 * non-finite number stops the whole encoding, while decoding drops just the group that does not
 * fit. The elected group is an index into the list, so both directions keep the groups in order.
 */
#include "core/voice_groups_json.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace pellomar {

using nlohmann::json;

std::optional<std::string> encodeVoiceGroups(const VoiceGroups& groups) {
  json list = json::array();
  for (const VoiceGroup& g : groups.groups()) {
    const double seconds = g.evidence();
    // JSON has no NaN or infinity: dump would write null, and decoding would then skip the group.
    if (!std::isfinite(seconds)) return std::nullopt;
    for (float x : g.centroid)
      if (!std::isfinite(x)) return std::nullopt;
    list.push_back({{"centroid", g.centroid}, {"seconds", seconds}});
  }
  json doc = {{"groups", std::move(list)}};
  if (groups.elected) doc["elected"] = *groups.elected;
  return doc.dump();
}

std::optional<VoiceGroups> decodeVoiceGroups(std::string_view text, std::size_t dimension) {
  // With exceptions off, malformed text gives a discarded value, which the object check below
  // turns away.
  json doc = json::parse(text, nullptr, false);
  if (!doc.is_object() || !doc.contains("groups") || !doc["groups"].is_array()) return std::nullopt;
  VoiceGroups out;
  for (const json& g : doc["groups"]) {
    // With three groups stored and one skipped, two come back and elected stays unset, as 2
    // differs from 3.
    if (!g.is_object() || !g.contains("centroid") || !g.contains("seconds")) continue;
    const json& c = g["centroid"];
    const json& s = g["seconds"];
    if (!c.is_array() || c.size() != dimension || !s.is_number()) continue;
    VoiceGroup group;
    bool ok = true;
    for (const json& x : c) {
      if (!x.is_number() || !std::isfinite(x.get<double>()))
        ok = false;
      else
        group.centroid.push_back(x.get<float>());
    }
    const double seconds = s.get<double>();
    if (!ok || !std::isfinite(seconds) || seconds < 0.0) continue;
    group.centroid = normalized(group.centroid);
    group.seconds = seconds;
    out.groups().push_back(std::move(group));
  }
  // Only when every group was read: a skipped one would shift the index.
  if (doc.contains("elected") && doc["elected"].is_number_unsigned() &&
      out.groups().size() == doc["groups"].size() &&
      doc["elected"].get<std::size_t>() < out.groups().size())
    out.elected = doc["elected"].get<std::size_t>();
  // An empty list, or one with every group skipped, still gives a value without groups.
  return out;
}

}  // namespace pellomar
