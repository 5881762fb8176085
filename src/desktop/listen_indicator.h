// The check mark of the status menu's "Listen" item.
#pragma once

namespace pellomar {

class ListenIndicator {
 public:
  virtual ~ListenIndicator() = default;
  virtual void setListenChecked(bool on) = 0;
};

}  // namespace pellomar
