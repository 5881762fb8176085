// The strict owner mode's per-segment procedure. While the owner is being elected nothing is
// accepted: each segment is held. The voice settles on the group (core/voice_groups.h) that
// clearly leads; the held segments are then decided in the order they were heard, with their
// own start times, against the settled voiceprint, and every new segment is decided at once.
// Once settled, a segment of a voice that contests the settled one (core/voice_groups.h: no
// longer clearly led, or outgrowing it since the settling) is held again until it no longer
// does; a voice that replaces the settled one is elected in its place. A voice elected on
// earlier runs' evidence rather than this run's is provisional: every segment is held until
// this run's speech agrees or another voice replaces it. A segment nearer another voice's
// group than the settled one's is not the owner's, whatever its score: noise raises every
// voice's score alike, the nearest voice stays the nearest. A phrase shorter than the
// learning's shortSeconds is judged by its score and its level instead
// (StrictSettings::shortLevelDb). Segments shorter than the learning's seedSeconds count
// through stretches of one voice. Only segments that are the owner's throughout move the
// centroid.
#pragma once

#include <optional>
#include <vector>

#include "core/embedder.h"
#include "core/held_segments.h"
#include "core/owner_check.h"
#include "core/segment.h"
#include "core/transcriber.h"
#include "core/voice_groups.h"
#include "core/voiceprint.h"

namespace pellomar {

// The decisions this segment brings, oldest first: none while it is held, the held ones and
// this one once the voice has settled, and any held one the budget let go. May replace
// *voiceprint.
std::vector<Decision> checkOwnerStrictly(const Segment& segment,
                                         std::optional<Voiceprint>& voiceprint, HeldSegments& held,
                                         VoiceGroups& groups, const Embedder& embedder,
                                         const Transcriber& transcriber,
                                         const OwnerCheckSettings& settings);

// The end of a file or of listening: with a settled voice every held segment is decided
// against it, oldest first; otherwise each is let go undecided (Undecided::unsettled). Nothing
// is held afterwards.
std::vector<Decision> finishHeld(HeldSegments& held, std::optional<Voiceprint>& voiceprint,
                                 const Embedder& embedder, const Transcriber& transcriber,
                                 const OwnerCheckSettings& settings);

// The group a settled voiceprint stands for, when the strict election chose it.
std::optional<std::size_t> settledGroup(const VoiceGroups& groups, const Voiceprint& voiceprint,
                                        const StrictSettings& settings);

// Strict mode switched off with segments held: each is decided as the usual mode decides a
// segment, against the voice as it stands (the leader's centroid and learning threshold while
// electing), oldest first, marked held. They are in the election already, so none is counted
// again and none moves the centroid. Nothing is held afterwards.
std::vector<Decision> decideHeldUsually(HeldSegments& held,
                                        const std::optional<Voiceprint>& voiceprint,
                                        const Embedder& embedder, const Transcriber& transcriber,
                                        const OwnerCheckSettings& settings);

// Whether a settled centroid may learn from a segment: its whole score reaches the adapt
// threshold, it is long enough, and every window of it (`lowestWindow`, the weakest window
// score; nothing for a segment too short to have windows of its own) reaches
// `pureWindowThreshold`.
bool pureOwner(float score, double dur, std::optional<float> lowestWindow,
               const OwnerCheckSettings& settings);

}  // namespace pellomar
