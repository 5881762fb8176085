// The page's side of the window bridge: messages from the native side arrive as calls of the
// global pellomarNative(message); commands go out as one object each on the "pellomar" channel.

export function post(cmd, fields = {}) {
  const channel = globalThis.webkit?.messageHandlers?.pellomar;
  if (!channel) return false; // a plain browser without a stand-in bridge: nothing to post to
  try {
    channel.postMessage({ cmd, ...fields });
    return true;
  } catch {
    return false;
  }
}

// Installs pellomarNative; messages without a string "type" are ignored, and one handler's
// failure does not stop the next message.
export function listen(onMessage) {
  globalThis.pellomarNative = (message) => {
    if (!message || typeof message !== 'object' || typeof message.type !== 'string') return;
    try {
      onMessage(message);
    } catch (e) {
      console.error('pellomar: a message could not be shown', message.type, e);
    }
  };
}
