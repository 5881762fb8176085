#include "desktop/app_controller.h"

#include <system_error>

#include "common/version.h"
#include "desktop/part_licences.h"
#include "engine/event_message.h"

namespace pellomar {

using engine_event::ErrorKind;
using nlohmann::json;

namespace {

const json* field(const json& message, const char* key) {
  auto it = message.find(key);
  return it == message.end() ? nullptr : &*it;
}

std::optional<std::string> stringField(const json& message, const char* key) {
  const json* value = field(message, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// Only a boolean false turns a switch off.
bool switchedOn(const json& message) {
  const json* on = field(message, "on");
  return !(on && on->is_boolean() && !on->get<bool>());
}

std::filesystem::path filePath(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::absolute(path, ignored);
}

// The page's message for an error: the event's, with the kind the page tells errors apart by.
json errorMessage(const engine_event::Error& error) {
  json message = eventMessage(error);
  message["kind"] = errorKindName(error.kind);
  return message;
}

}  // namespace

AppController::AppController(AppControllerServices services)
    : s_(std::move(services)), lowLatencyKept_(s_.lowLatency.running) {
  // A crash between the two appends left inbox.md behind inbox.jsonl.
  s_.inbox.repair();
  s_.web.setOnCommand([this](const json& message) { handle(message); });
  s_.engine.setOnEvent([this](const EngineEvent& event) { forward(event); });
}

AppController::~AppController() {
  s_.web.setOnCommand({});
  s_.engine.setOnEvent({});
}

void AppController::handle(const json& message) {
  auto cmd = stringField(message, "cmd");
  if (!cmd) return;
  if (*cmd == "loaded") {
    s_.web.send(nativeMessage());
    // Reminders that could not be read are said once, where the owner sees it.
    if (reminders_ && reminders_->loadFailure() && !reminderLoadFailureSaid_) {
      reminderLoadFailureSaid_ = true;
      s_.web.send(errorMessage(*reminders_->loadFailure()));
    }
  } else if (*cmd == "inbox_add") {
    const json* item = field(message, "item");
    if (item && item->is_object()) {
      // Said once until a packet is stored again: a full disk would repeat it at every packet.
      // The page keeps each packet not stored, and tries it again.
      auto failure = s_.inbox.add(*item);
      std::string id = stringField(*item, "id").value_or("");
      if (failure && !inboxFailureReported_) s_.web.send(errorMessage(*failure));
      if (failure)
        s_.web.send({{"type", "inbox_failed"}, {"id", id}, {"text", failure->text}});
      else
        s_.web.send({{"type", "inbox_stored"}, {"id", id}});
      inboxFailureReported_ = failure.has_value();
    }
  } else if (*cmd == "inbox_clear") {
    s_.inbox.clear();
  } else if (*cmd == "inbox_delete") {
    std::string id = stringField(message, "id").value_or("");
    auto removal = s_.inbox.remove(id);
    json answer = {{"type", "inbox_deleted"}, {"id", id}, {"deleted", removal.removed}};
    if (removal.failure) answer["text"] = removal.failure->text;
    s_.web.send(answer);
  } else if (*cmd == "inbox_search") {
    std::string query = stringField(message, "q").value_or("");
    s_.web.send({{"type", "inbox_found"}, {"q", query}, {"packets", s_.inbox.search(query, 200)}});
  } else if (*cmd == "open_inbox") {
    // The path is this inbox's own, never one the page names.
    if (auto failure = s_.openFile ? s_.openFile(s_.inbox.markdown()) : std::nullopt)
      s_.web.send(errorMessage(*failure));
  } else if (*cmd == "close") {
    closeWindow();
  } else if (*cmd == "quit") {
    if (s_.window.quit) s_.window.quit();
  } else if (*cmd == "listen") {
    if (switchedOn(message))
      startListening();
    else
      s_.engine.stop();
  } else if (*cmd == "reset_voice") {
    s_.engine.resetVoice();
  } else if (*cmd == "feed_file") {
    if (auto path = stringField(message, "path")) s_.engine.feedFile(filePath(*path));
  } else if (*cmd == "schedule") {
    if (!reminders_) return;
    Reminder reminder{stringField(message, "id").value_or(""),
                      stringField(message, "body").value_or("")};
    if (!stringField(message, "id")) reminder.id = s_.newId();
    std::string id = reminder.id;
    if (auto failure = reminders_->schedule(std::move(reminder), stringField(message, "at"))) {
      // The page shows it as not scheduled, with why, instead of as waiting.
      s_.web.send(errorMessage(*failure));
      s_.web.send({{"type", "reminder_failed"}, {"id", id}, {"text", failure->text}});
    } else {
      s_.web.send({{"type", "reminder_stored"}, {"id", id}});
    }
  } else if (*cmd == "cancel") {
    auto id = stringField(message, "id");
    if (!id || !reminders_) return;
    if (auto failure = reminders_->cancel(*id)) {
      // The page keeps it as cancelled here but not yet for good, and can try again.
      s_.web.send(errorMessage(*failure));
      s_.web.send({{"type", "cancel_failed"}, {"id", *id}, {"text", failure->text}});
    } else {
      s_.web.send({{"type", "reminder_cancelled"}, {"id", *id}});
    }
  } else if (*cmd == "autostart") {
    // The demo's program lives in a build tree: an entry pointing there would outlive it.
    if (s_.demoDataHome) return;
    if (auto failure = s_.autostart.setEnabled(switchedOn(message)))
      s_.web.send(errorMessage(*failure));
  } else if (*cmd == "strict") {
    setStrict(switchedOn(message));
  } else if (*cmd == "lowLatency") {
    setLowLatency(switchedOn(message));
  } else if (*cmd == "teach") {
    if (switchedOn(message))
      s_.engine.record(teachSeconds);
    else
      s_.engine.cancelRecording();
  }
}

void AppController::startListening() {
  if (modelsMissing_ || s_.engine.listening()) return;
  s_.engine.start();
}

void AppController::closeWindow() {
  bool trayHost = s_.window.trayHost && s_.window.trayHost();
  switch (closeAction(trayHost, s_.engine.listening(), s_.web.loaded())) {
    case CloseAction::hide:
      if (s_.window.hide) s_.window.hide();
      break;
    case CloseAction::quit:
      if (s_.window.quit) s_.window.quit();
      break;
    case CloseAction::ask:
      s_.web.send({{"type", "quit_asked"}});
      break;
  }
}

void AppController::setStrict(bool on) {
  if (s_.strictLocked) {
    // The page shows the truth again instead of what it asked for.
    s_.web.send(strictMessage(s_.engine.strict()));
    return;
  }
  if (auto failure = s_.settings ? s_.settings->saveStrict(on) : std::nullopt)
    s_.web.send(errorMessage(*failure));
  // The engine answers with `strict` once the pipeline has switched.
  s_.engine.setStrict(on);
}

void AppController::setLowLatency(bool on) {
  if (!s_.lowLatency.locked) {
    if (auto failure = s_.settings ? s_.settings->saveLowLatency(on) : std::nullopt)
      s_.web.send(errorMessage(*failure));
    else
      lowLatencyKept_ = on;
  }
  s_.web.send(lowLatencyMessage());
}

json AppController::lowLatencyMessage() const {
  return {{"type", "lowLatency"},
          {"on", lowLatencyKept_},
          {"running", s_.lowLatency.running},
          {"locked", s_.lowLatency.locked}};
}

json AppController::strictMessage(bool on) const {
  return {{"type", "strict"},
          {"on", on},
          {"locked", s_.strictLocked},
          {"needed", s_.engine.neededSeconds(on)}};
}

json AppController::nativeMessage() const {
  const bool micInstalled = s_.engine.hasVirtualMic() && s_.micDevice.present();
  json message = {{"type", "native"},
                  {"platform", "linux"},
                  {"listening", s_.engine.listening()},
                  {"enrolled", enrolled_},
                  {"strict", s_.engine.strict()},
                  {"strictLocked", s_.strictLocked},
                  {"lowLatency", lowLatencyKept_},
                  {"lowLatencyRunning", s_.lowLatency.running},
                  {"lowLatencyLocked", s_.lowLatency.locked},
                  {"autostart", s_.autostart.enabled()},
                  {"agents", s_.inbox.agents()},
                  {"paths",
                   {{"mcp", s_.paths.mcp.string()},
                    {"inbox", s_.paths.inbox.string()},
                    {"micDriver", s_.paths.micDriver.string()},
                    {"fetchModels", s_.paths.fetchModels},
                    {"micInstalled", micInstalled},
                    {"micPending", !micInstalled && s_.micDevice.awaitingRestart()},
                    {"micRestart", s_.paths.micRestart}}},
                  {"version", version()},
                  {"licences", partLicences()}};
  if (s_.demoDataHome) message["demo"] = {{"dataHome", s_.demoDataHome->string()}};
  return message;
}

void AppController::setWindowShown(bool shown) {
  auto owed = levels_.setShown(shown);
  if (!shown || !s_.engine.listening()) return;
  if (heldSpeech_) s_.web.send(eventMessage(engine_event::Speech{*heldSpeech_}));
  heldSpeech_.reset();
  if (owed) s_.web.send(eventMessage(engine_event::Level{*owed}));
}

void AppController::forward(const EngineEvent& event) {
  // Decided before the message is made: most levels go nowhere.
  if (const auto* level = std::get_if<engine_event::Level>(&event))
    if (!levels_.offer(level->rms, s_.clock())) return;
  // The speech mark is only drawn, never kept: a hidden window gets its latest state once shown.
  const auto* speech = std::get_if<engine_event::Speech>(&event);
  const bool held = speech && !levels_.shown();
  if (held) heldSpeech_ = speech->on;
  if (held && !s_.debug) return;
  json message = eventMessage(event);
  if (s_.debug && !std::holds_alternative<engine_event::Level>(event) && s_.log)
    s_.log(LogLevel::debug, "event: " + message.dump());
  if (held) return;
  // The page shows it; the log keeps it for later.
  if (const auto* error = std::get_if<engine_event::Error>(&event); error && s_.log)
    s_.log(LogLevel::error, error->text);
  // The page's messages say more than the engine's events print as: what the voice is learned
  // from in the current mode, and what an error is about.
  if (const auto* ready = std::get_if<engine_event::Ready>(&event)) {
    enrolled_ = ready->enrolled;
    modelsMissing_ = false;
    message["needed"] = s_.engine.neededSeconds(s_.engine.strict());
    if (!s_.feed.empty() && !fed_) {
      fed_ = true;
      for (const auto& file : s_.feed) s_.engine.feedFile(filePath(file.string()));
    }
  } else if (std::holds_alternative<engine_event::Enrolled>(event)) {
    enrolled_ = true;
  } else if (std::holds_alternative<engine_event::EnrollProgress>(event)) {
    // Switching strict mode on can put a settled voice back to electing.
    enrolled_ = false;
  } else if (const auto* strict = std::get_if<engine_event::Strict>(&event)) {
    message = strictMessage(strict->on);
  } else if (const auto* listening = std::get_if<engine_event::Listening>(&event)) {
    s_.listenItem.setListenChecked(listening->on);
    if (!listening->on) {
      levels_.forget();
      heldSpeech_.reset();
    }
  } else if (const auto* error = std::get_if<engine_event::Error>(&event)) {
    if (error->kind == ErrorKind::models) modelsMissing_ = true;
    message = errorMessage(*error);
  }
  s_.web.send(message);
}

void AppController::pollAgents() {
  std::vector<std::string> agents = s_.inbox.agents();
  if (agents == lastAgents_) return;
  lastAgents_ = agents;
  s_.web.send({{"type", "agents"}, {"names", std::move(agents)}});
}

void AppController::showReminder(const Reminder& reminder,
                                 const std::optional<Error>& notForgotten) {
  s_.notifier.show(reminderTitle, reminder.body);
  s_.web.send({{"type", "reminder_fired"}, {"id", reminder.id}, {"body", reminder.body}});
  if (notForgotten) s_.web.send(errorMessage(*notForgotten));
}

void AppController::toggleListening() {
  if (s_.engine.listening())
    s_.engine.stop();
  else
    startListening();
}

}  // namespace pellomar
