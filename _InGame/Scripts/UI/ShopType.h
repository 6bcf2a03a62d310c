// The shop's tab: the skins still to buy, or the skins the player owns.
#pragma once

enum class ShopType { None = 0, Skin = 1, Bag = 2 };
