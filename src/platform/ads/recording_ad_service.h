#pragma once

#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/display/node.h"

namespace lumora::platform {

class Engine;

// A stand-in service for tests and development: it records every call, reports events
// only when told, and with an engine draws a plain stand-in banner (top layer, named
// "ad_banner") and interstitial (over everything, named "ad_interstitial", closed by
// its button named "ad_close").
class RecordingAdService final : public AdService {
 public:
  explicit RecordingAdService(Engine* engine = nullptr);
  ~RecordingAdService() override;

  // Calls as they came, e.g. "start ca-app-pub-1~2 test=0", "load_banner ca-app-pub-1/3",
  // "show_banner", "load_interstitial ca-app-pub-1/4", "show_interstitial".
  std::vector<std::string> calls;
  bool called(std::string_view call) const;  // a call with exactly this text was made

  // What the network would do:
  void report_ready();                      // the ready event
  void finish_banner(bool ok = true);       // the loaded banner arrives (or fails)
  void finish_interstitial(bool ok = true); // an interstitial arrives: is_ready() is true
  void close_interstitial();                // the user closes the shown interstitial

  bool banner_loaded() const { return banner_loaded_; }
  bool banner_shown() const { return banner_shown_; }
  bool interstitial_shown() const { return static_cast<bool>(interstitial_); }

  void start(const std::string& app_id, bool test_mode) override;
  void load_banner(const std::string& unit_id) override;
  void show_banner() override;
  void load_interstitial(const std::string& unit_id) override;
  bool is_ready() const override;
  void show_interstitial() override;

 private:
  void fire(AdEvent e);

  Engine* engine_;
  bool banner_loaded_ = false;
  bool banner_shown_ = false;
  bool interstitial_ready_ = false;
  NodeRef banner_, interstitial_;
};

}  // namespace lumora::platform
