#pragma once

#include <string>

#include "platform/widgets/button/button.h"
#include "platform/widgets/tab_bar/tab_bar.h"

namespace lumora::platform {

// One tab of a TabBar: its icon above its caption, both following the selection.
class TabButton : public Button {
 public:
  TabButton(const Tab& tab, const TabBarStyle& style, float w, float h);

  void set_selected(bool on);
  bool selected() const { return selected_; }
  const Text& caption() const { return *caption_; }
  const Image& icon() const { return *icon_; }

 protected:
  void held_changed() override;

 private:
  void restyle();

  std::string icon_name_, selected_icon_;
  TabBarStyle style_;
  Image* icon_ = nullptr;
  Text* caption_ = nullptr;
  bool selected_ = false;
};

}  // namespace lumora::platform
