/*
 * Opens a connection just for this question and looks up both the source and the sink, skipping
 * the lookups when it cannot connect.
 */
#include "linux/virtual_mic_device.h"

#include "linux/pulse_connection.h"
#include "linux/pulse_queries.h"

namespace pellomar {

bool VirtualMicDevice::installed() {
  std::string failure;
  auto connection = PulseConnection::open("pellomar device check", failure);
  return connection && source(*connection, sourceName) && sink(*connection, inputSinkName);
}

}  // namespace pellomar
