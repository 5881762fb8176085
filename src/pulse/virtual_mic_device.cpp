/*
 * Looks on the audio server for the virtual microphone's sink and source and, where the plan
 * allows, loads a module for whichever side is missing. Preparation identifies the server, notes
 * which sides exist, loads the sink before the source and then polls until both are listed. The
 * plan, the loader and the wait share two presence flags, which every look refreshes.
 */
#include "pulse/virtual_mic_device.h"

#include <chrono>
#include <thread>

#include "pulse/pulse_connection.h"
#include "pulse/pulse_queries.h"
#include "pulse/virtual_mic_plan.h"

namespace pellomar {
namespace {

// Both lookups run even when the first finds nothing, because the plan needs each side's flag and
// not just the combined answer.
bool present(const PulseConnection& c, bool& sink, bool& source) {
  sink = pellomar::sink(c, VirtualMicDevice::inputSinkName).has_value();
  source = pellomar::source(c, VirtualMicDevice::sourceName).has_value();
  return sink && source;
}

}  // namespace

bool VirtualMicDevice::installed() {
  std::string failure;
  auto connection = PulseConnection::open("pellomar device check", failure);
  return connection && source(*connection, sourceName) && sink(*connection, inputSinkName);
}

VirtualMicDevice::Prepared VirtualMicDevice::prepare(const VirtualMicDeviceConfig& config) {
  Prepared result;
  std::string failure;
  auto connection = PulseConnection::open("pellomar device set-up", failure);
  if (!connection) return result;
  auto name = serverName(*connection);
  if (!name) return result;
  AudioServerKind kind =
      config.treatAsPlainPulseAudio ? AudioServerKind::pulseaudio : audioServerKind(*name);
  bool sink = false, source = false;
  result.present = present(*connection, sink, source);
  VirtualMicPlan plan = virtualMicPlan(kind, sink, source);
  if (plan != VirtualMicPlan::loadPair && plan != VirtualMicPlan::loadSource) return result;

  // Each side only when missing, so a second start loads nothing.
  auto load = [&](const char* module, const std::string& arguments, const bool& side) {
    if (side) return true;
    if (loadModule(*connection, module, arguments, failure)) {
      result.loaded = true;
      return true;
    }
    // Another start may have made it meanwhile.
    present(*connection, sink, source);
    // `side` refers to the caller's sink or source flag, so the look just above has already
    // updated it.
    if (!side)
      result.failure = std::string("the audio server did not load ") + module + ": " + failure;
    return side;
  };
  // The source's master is the null sink's monitor, so the sink has to exist first. With only the
  // sink present, the first call returns at once and the second loads the source.
  if (!load("module-null-sink", nullSinkArguments(), sink) ||
      !load("module-remap-source", remapSourceArguments(), source))
    return result;
  // PulseAudio lists a loaded module's devices at once; PipeWire's pulse server may answer
  // the load a moment before it lists the source.
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration<double>(PulseConnection::answerSeconds);
  while (!(result.present = present(*connection, sink, source)) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return result;
}

}  // namespace pellomar
