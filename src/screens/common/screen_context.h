#pragma once
// What every screen and overlay is given when it is made: the engine, the shared state, the
// local store, the feed, the advertising calls, ShowAlert, the screen metrics and the app's
// one random generator. The app owns all of it for the whole run; screens keep the reference.

#include <functional>
#include <string>
#include <string_view>

#include "core/myapp.h"
#include "core/utility.h"

namespace lumora::platform {
class Engine;
class Random;
}  // namespace lumora::platform

namespace lumora::feed {
class FeedClient;
}  // namespace lumora::feed

namespace lumora::screens {

// The advertising calls a screen makes. The app backs it with the platform's advertising
// service; tests use a recording double.
class Ads {
 public:
  virtual ~Ads() = default;
  virtual bool interstitial_ready() = 0;
  // Asks for an interstitial of the unit (myapp.interstitialUnitID).
  virtual void load_interstitial(const std::string& unit) = 0;
  // Covers the whole app until the user closes it in the advert itself.
  virtual void show_interstitial() = 0;
};

// The app's modal message box with one "Okay" button: opens and returns at once; the caller
// gets no answer. Everything under it takes no touch while it is open.
using ShowAlertFn = std::function<void(const std::string& title, const std::string& message)>;

struct ScreenContext {
  platform::Engine& engine;
  MyApp& myapp;          // W, H, ox, oy, fonts, every cached list, the pick state
  const AppValues& values;  // _W, _H, lang, diffHeight, isTablet, GUIScale
  Utility& utility;      // the data files (documents directory)
  feed::FeedClient& feed;
  Ads& ads;
  ShowAlertFn ShowAlert;
  platform::Random& random;  // seeded once by the launch screen's module

  // Shorthands for layout.
  float W() const { return myapp.W; }
  float H() const { return myapp.H; }
  float ox() const { return myapp.ox; }
  float oy() const { return myapp.oy; }
  int content_w() const { return values.W_; }
  int content_h() const { return values.H_; }
  int diffHeight() const { return values.diffHeight; }
  bool isTablet() const { return values.isTablet; }
  float GUIScale() const { return values.GUIScale; }
  // The caption of a text id in the run's language.
  std::string_view text(std::string_view id) const;
};

}  // namespace lumora::screens
