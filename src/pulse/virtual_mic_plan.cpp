#include "pulse/virtual_mic_plan.h"

#include "engine/virtual_mic_config.h"
#include "pulse/virtual_mic_device.h"

namespace pellomar {
namespace {

std::string format() {
  return " format=float32le rate=" + std::to_string(virtualMicRate) +
         " channels=1 channel_map=mono";
}

}  // namespace

AudioServerKind audioServerKind(std::string_view serverName) {
  return serverName.find("PipeWire") != std::string_view::npos ? AudioServerKind::pipewire
                                                               : AudioServerKind::pulseaudio;
}

VirtualMicPlan virtualMicPlan(AudioServerKind server, bool sinkPresent, bool sourcePresent) {
  if (sinkPresent && sourcePresent) return VirtualMicPlan::ready;
  // On PipeWire the device belongs to the server's configuration, which only mic/install
  // changes; a source of that name without the sink is not one pellomar can complete.
  if (server == AudioServerKind::pipewire || sourcePresent) return VirtualMicPlan::notInstalled;
  return sinkPresent ? VirtualMicPlan::loadSource : VirtualMicPlan::loadPair;
}

std::string nullSinkArguments() {
  return std::string("sink_name=") + VirtualMicDevice::inputSinkName +
         " sink_properties=\"device.description='pellomar Microphone input (pellomar only)'\"" +
         format();
}

std::string remapSourceArguments() {
  return std::string("source_name=") + VirtualMicDevice::sourceName +
         " master=" + VirtualMicDevice::inputSinkName +
         ".monitor source_properties=\"device.description='pellomar Microphone'\"" + format();
}

}  // namespace pellomar
