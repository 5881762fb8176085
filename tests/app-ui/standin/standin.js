// The stand-in page's bridge: pellomarNative records and shows every message; each button
// posts one command, and every "heard" with text is kept in the inbox as a packet, as the real
// page does. With the app's debugging on, every message also goes to the console as
// "page: " + JSON, which the tests read.
"use strict";

const received = [];
window.received = received;

function post(message) {
  window.webkit.messageHandlers.pellomar.postMessage(message);
}

function show(message) {
  const item = document.createElement("li");
  item.className = message.type;
  item.textContent = JSON.stringify(message);
  const log = document.getElementById("log");
  log.appendChild(item);
  while (log.children.length > 200) log.removeChild(log.firstChild);
  log.scrollTop = log.scrollHeight;
}

function state(message) {
  const set = (id, value) => (document.getElementById(id).textContent = String(value));
  if (message.type === "native") {
    set("listening", message.listening);
    set("enrolled", message.enrolled);
    set("platform", message.platform);
    set("agents", message.agents.join(", ") || "none");
  } else if (message.type === "listening") {
    set("listening", message.on);
  } else if (message.type === "ready") {
    set("enrolled", message.enrolled);
  } else if (message.type === "enrolled") {
    set("enrolled", true);
  } else if (message.type === "agents") {
    set("agents", message.names.join(", ") || "none");
  }
}

window.pellomarNative = (message) => {
  received.push(message);
  console.log("page: " + JSON.stringify(message));
  if (message.type !== "level") show(message);
  state(message);
  if (message.type === "heard" && message.text) post({ cmd: "inbox_add", item: packet(message.text) });
};

let packets = 0;

function packet(text) {
  return {
    id: "standin-" + Date.now() + "-" + packets++,
    ts: new Date().toISOString(),
    importance: 2,
    category: "note",
    summary: text,
    raw_clean: text,
    facts: [],
    promises: [],
    channel: "standard",
  };
}

function reminderTime(seconds) {
  // The plain internet form, without fractional seconds.
  return new Date(Date.now() + seconds * 1000).toISOString().replace(/\.\d+Z$/, "Z");
}

function wire() {
  for (const button of document.querySelectorAll("button[data-cmd]"))
    button.addEventListener("click", () => post(JSON.parse(button.dataset.cmd)));
  document.getElementById("inbox-add").addEventListener("click", () =>
    post({ cmd: "inbox_add", item: packet("a note from the stand-in page") }));
  document.getElementById("schedule").addEventListener("click", () =>
    post({ cmd: "schedule", id: "standin-reminder", at: reminderTime(1), body: "stand-in reminder" }));
  document.getElementById("cancel").addEventListener("click", () =>
    post({ cmd: "cancel", id: "standin-reminder" }));
  document.getElementById("feed").addEventListener("click", () =>
    post({ cmd: "feed_file", path: document.getElementById("feed-path").value }));

  // The title bar, minus its button, moves the window.
  const bar = document.getElementById("titlebar").getBoundingClientRect();
  const hole = document.getElementById("hide").getBoundingClientRect();
  post({ cmd: "chrome", height: bar.height, holes: [[hole.x, hole.y, hole.width, hole.height]] });

  // Decoded as UTF-8 only when the script was served with that charset.
  const probe = "ünïcödé ✓";
  console.log("page: " + JSON.stringify({ type: "page_info", charset: document.characterSet,
                                          probe: probe.length, origin: location.origin }));
  post({ cmd: "loaded" });
}

wire();
