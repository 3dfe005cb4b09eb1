#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lumora::platform {

// What the advertising service reports, on the event thread, at any time after start.
enum class AdEvent {
  ready,                // started: banners and interstitials may be loaded
  banner_loaded,
  banner_failed,
  interstitial_loaded,  // is_ready() is true from now until it is shown
  interstitial_failed,
  interstitial_closed,  // the user closed a shown interstitial
};
std::string_view to_string(AdEvent e);

// The seam to an advertising network. The app talks only to this; which network serves
// (if any) is chosen where the service is made. A service may never report ready: the
// app then runs without adverts.
class AdService {
 public:
  virtual ~AdService() = default;

  std::function<void(AdEvent)> on_event;

  virtual void start(const std::string& app_id, bool test_mode) = 0;
  virtual void load_banner(const std::string& unit_id) = 0;
  // Shows the loaded banner across the top of the screen, above every scene, for the
  // rest of the run. Without a loaded banner it does nothing.
  virtual void show_banner() = 0;
  virtual void load_interstitial(const std::string& unit_id) = 0;
  // An interstitial is loaded and not yet shown.
  virtual bool is_ready() const = 0;
  // Shows the ready interstitial over the whole app until the user closes it.
  virtual void show_interstitial() = 0;

 protected:
  void emit(AdEvent e) const {
    if (on_event) on_event(e);
  }
};

// The default: takes every call and never reports anything.
class NullAdService final : public AdService {
 public:
  void start(const std::string& app_id, bool test_mode) override;
  void load_banner(const std::string& unit_id) override;
  void show_banner() override {}
  void load_interstitial(const std::string& unit_id) override;
  bool is_ready() const override { return false; }
  void show_interstitial() override {}
};

}  // namespace lumora::platform
