// A banner view: a strip of house ad at the top or bottom of the screen. It shows as soon
// as its ad has loaded (unless hidden). A tap opens the ad's landing screen (full-screen
// content opened, then closed). A collapsible banner - one requested with the extra
// "collapsible" ("top" or "bottom") - arrives expanded over the game, which counts as
// its full-screen content, until the player collapses it.
#pragma once

#include <memory>
#include <string>

#include "engine/sdk/AdTypes.h"
#include "engine/sdk/SdkEvent.h"

namespace engine {

class AdBanner : public std::enable_shared_from_this<AdBanner> {
 public:
  static std::shared_ptr<AdBanner> Create(std::string unitId, AdSize size, AdPosition position);
  ~AdBanner();
  AdBanner(const AdBanner&) = delete;
  AdBanner& operator=(const AdBanner&) = delete;

  // Loads (or replaces) the banner's ad; a newer Load supersedes an unanswered one.
  void Load(const AdRequest& request);
  void Show();
  void Hide();
  // Takes the strip off the screen for good; no further event arrives.
  void Destroy();

  int Id() const { return id_; }
  const std::string& UnitId() const { return unitId_; }
  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }
  bool IsLoaded() const { return loaded_; }
  bool IsVisible() const { return visible_; }
  bool IsCollapsible() const { return collapsible_; }
  bool IsExpanded() const { return expanded_; }
  bool IsDestroyed() const { return destroyed_; }
  const AdResponseInfo& GetResponseInfo() const { return info_; }

  SdkEvent<> OnLoaded;
  SdkEvent<const AdError&> OnLoadFailed;
  SdkEvent<const AdValue&> OnPaid;
  SdkEvent<> OnImpression;
  SdkEvent<> OnClicked;
  SdkEvent<> OnFullScreenOpened;
  SdkEvent<> OnFullScreenClosed;

 private:
  AdBanner(std::string unitId, AdSize size, AdPosition position);
  // Puts the strip on screen when loaded and visible; a new ad counts its impression.
  void Display();
  void Clicked();
  void Collapsed();
  void Raise(std::function<void(AdBanner&)> event);

  int id_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  AdResponseInfo info_;
  uint64_t loadSeq_ = 0;
  bool loaded_ = false;
  bool visible_ = true;
  bool collapsible_ = false;
  bool expanded_ = false;
  bool impressionDue_ = false;
  bool destroyed_ = false;
  int landingScreen_ = 0;
};

}  // namespace engine
