/*
 * Turns libpulse's callback-style queries into plain calls that return a value or nothing. Each
 * function takes the loop's lock, puts a Query on its stack, starts the request with a callback
 * that fills the Query, and waits in answer() until it is done. The callbacks copy what they need
 * into the result, because libpulse's info structures are valid only during the callback. Waiting
 * lets the lock go, which is when the callbacks get to run.
 */
#include "pulse/pulse_queries.h"

#include <cstdlib>

namespace pellomar {
namespace {

// Shared between the waiting caller and the callback on the loop's thread. It can live on the
// caller's stack because await cancels an operation that did not finish, so no callback reaches it
// later.
template <typename Result>
struct Query {
  const PulseConnection& connection;
  Result result{};
  bool done = false;
  bool failed = false;

  // An info-list answer: an entry, the end of the list (eol > 0) or a failure (eol < 0).
  bool finished(int eol) {
    if (eol == 0) return false;
    failed = eol < 0;
    done = true;
    connection.signal();
    return true;
  }
};

// libpulse leaves absent strings null, and a std::string must not be built from null.
std::string text(const char* s) { return s ? s : ""; }

std::string property(const pa_proplist* props, const char* key) {
  return text(props ? pa_proplist_gets(props, key) : nullptr);
}

SourceDevice describe(const pa_source_info& info) {
  SourceDevice d;
  d.name = text(info.name);
  d.description = text(info.description);
  d.index = info.index;
  d.format = info.sample_spec;
  d.channelMap = info.channel_map;
  // Either sign is enough: the link to a sink, or the device class, for a source that carries no
  // such link.
  d.monitor = info.monitor_of_sink != PA_INVALID_INDEX ||
              property(info.proplist, PA_PROP_DEVICE_CLASS) == "monitor";
  std::string priority = property(info.proplist, "priority.session");
  // Without the property the default priority stays; text that is not a number counts as 0.
  if (!priority.empty()) d.priority = std::atoi(priority.c_str());
  return d;
}

SinkDevice describe(const pa_sink_info& info) {
  SinkDevice d;
  d.name = text(info.name);
  d.description = text(info.description);
  d.monitor = text(info.monitor_source_name);
  // A sink need not have an active port; `port` and `portType` then keep their defaults.
  if (info.active_port) {
    d.port = text(info.active_port->name);
    d.portType = static_cast<int>(info.active_port->type);
  }
  d.api = property(info.proplist, PA_PROP_DEVICE_API);
  d.bus = property(info.proplist, PA_PROP_DEVICE_BUS);
  return d;
}

// Nothing comes back for a request not sent, a timeout, a broken connection or a failure the
// server reported. An empty list that ended normally is still an answer.
template <typename Result>
std::optional<Result> answer(const PulseConnection& c, pa_operation* op, Query<Result>& q) {
  if (!c.await(op, q.done) || q.failed) return std::nullopt;
  return std::move(q.result);
}

}  // namespace

std::optional<ServerDefaults> serverDefaults(const PulseConnection& c) {
  PulseConnection::Lock lock(c);
  Query<ServerDefaults> q{c};
  pa_operation* op = pa_context_get_server_info(
      c.context(),
      [](pa_context*, const pa_server_info* info, void* data) {
        auto* q = static_cast<Query<ServerDefaults>*>(data);
        // A null `info` is how libpulse reports failure here; there is no end-of-list call, so the
        // callback marks the query done itself.
        if (info)
          q->result = {text(info->default_sink_name), text(info->default_source_name)};
        else
          q->failed = true;
        q->done = true;
        q->connection.signal();
      },
      &q);
  return answer(c, op, q);
}

std::optional<std::vector<SourceDevice>> sources(const PulseConnection& c) {
  PulseConnection::Lock lock(c);
  Query<std::vector<SourceDevice>> q{c};
  pa_operation* op = pa_context_get_source_info_list(
      c.context(),
      [](pa_context*, const pa_source_info* info, int eol, void* data) {
        auto* q = static_cast<Query<std::vector<SourceDevice>>*>(data);
        if (!q->finished(eol) && info) q->result.push_back(describe(*info));
      },
      &q);
  return answer(c, op, q);
}

// Asking by name uses the list protocol too: one entry and then the end, or a negative eol for an
// unknown name, which becomes nothing.
std::optional<SourceDevice> source(const PulseConnection& c, const std::string& name) {
  PulseConnection::Lock lock(c);
  Query<SourceDevice> q{c};
  pa_operation* op = pa_context_get_source_info_by_name(
      c.context(), name.c_str(),
      [](pa_context*, const pa_source_info* info, int eol, void* data) {
        auto* q = static_cast<Query<SourceDevice>*>(data);
        if (!q->finished(eol) && info) q->result = describe(*info);
      },
      &q);
  return answer(c, op, q);
}

std::optional<SinkDevice> sink(const PulseConnection& c, const std::string& name) {
  PulseConnection::Lock lock(c);
  Query<SinkDevice> q{c};
  pa_operation* op = pa_context_get_sink_info_by_name(
      c.context(), name.c_str(),
      [](pa_context*, const pa_sink_info* info, int eol, void* data) {
        auto* q = static_cast<Query<SinkDevice>*>(data);
        if (!q->finished(eol) && info) q->result = describe(*info);
      },
      &q);
  return answer(c, op, q);
}

std::optional<std::string> serverName(const PulseConnection& c) {
  PulseConnection::Lock lock(c);
  Query<std::string> q{c};
  pa_operation* op = pa_context_get_server_info(
      c.context(),
      [](pa_context*, const pa_server_info* info, void* data) {
        auto* q = static_cast<Query<std::string>*>(data);
        if (info)
          q->result = text(info->server_name);
        else
          q->failed = true;
        q->done = true;
        q->connection.signal();
      },
      &q);
  return answer(c, op, q);
}

bool loadModule(const PulseConnection& c, const std::string& name, const std::string& arguments,
                std::string& failure) {
  PulseConnection::Lock lock(c);
  Query<uint32_t> q{c};
  pa_operation* op = pa_context_load_module(
      c.context(), name.c_str(), arguments.c_str(),
      [](pa_context*, uint32_t index, void* data) {
        auto* q = static_cast<Query<uint32_t>*>(data);
        q->result = index;
        // The server answers with the new module's index, so 27 is a success, while
        // PA_INVALID_INDEX means it refused.
        q->failed = index == PA_INVALID_INDEX;
        q->done = true;
        q->connection.signal();
      },
      &q);
  const bool sent = op != nullptr;
  if (answer(c, op, q)) return true;
  // The server's error applies when it answered with a refusal or the request was never sent. A
  // request that went out but was not answered gets the fixed text.
  failure = q.done || !sent ? c.lastError() : std::string("the audio server did not answer");
  return false;
}

}  // namespace pellomar
