// Steps the reward popups (new skin, shop, gold wheel) share.
#pragma once

#include <string_view>

namespace reward_popups {

// The native-ad panel shown and a collapsible banner asked for, as every reward popup
// does on opening (the shop asks for the banner later in its own open step).
void ShowNativeAds();
void LoadBannerCollap();
// Every scene object tagged "TextGold" shows `gold`.
void SetTextGoldLabels(int gold);
// The first object tagged "TextGold" shows `text` (the wheel's count-up follows one label).
void SetFirstTextGoldLabel(std::string_view text);
// The stored gold.
int StoredGold();

}  // namespace reward_popups
