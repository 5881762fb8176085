// The opt-in strict owner mode: nothing is the owner's until the voice has settled, what is
// heard before that is held and decided afterwards, the centroid learns only from segments that
// are the owner's throughout, and owner spans are cut by their weakest window. Every number was
// measured with bench/strict/run on the synthetic test conversations (stand-in speaker model,
// owner at -20 dBFS, visitors at -28 dBFS, one visitor at -14 dBFS in the louder-visitor one).
#pragma once

#include <optional>
#include <string>

namespace pellomar {

struct StrictSettings {
  bool enabled = false;  // off: the owner check as it always was, bit for bit

  // Leader speech, in plain seconds, before the strict election settles; the leader must also
  // have `dominance` times its rival's speech, and there is no settling by giving up. Above the
  // 25 s a visitor talks first in conversation-visitor-first (below it, the election settled on
  // the visitor), below the 44 s the owner says in all of conversation.
  double settleSeconds = 36.0;
  // Most audio held while electing, in seconds (4 bytes a sample at 16 kHz: 7.7 MB). The
  // conversations settle with 56 to 95 s held; past this the oldest held segment is dropped.
  double holdSeconds = 120.0;
  // A cell of a long segment is the owner's when every window over it scores this much (the
  // specified rule takes the mean at 0.35). Owner windows score 0.64 at the lowest, visitor
  // windows 0.48 at the highest; windows straddling a joined pair fall between.
  float windowThreshold = 0.5f;
  double minSpanSeconds = 0.75;  // shortest owner span kept
  // A segment moves the settled centroid only when every 1.5 s window of it scores this much,
  // besides the usual adapt threshold on the whole.
  float pureWindowThreshold = 0.6f;
  // The live gate's owner threshold in strict mode (the gate's own default is 0.3): a cell
  // passes when its four window scores average this much.
  float gateThreshold = 0.6f;

  // Why the record cannot be used, in words for the user; nothing when it can.
  std::optional<std::string> validate() const;
  std::string toString() const;
};

}  // namespace pellomar
