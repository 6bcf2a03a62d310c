// The game's page in the app store (setting "store.url"), opened by the settings
// popup's feedback button and by the rate-us and update prompts. Only an http(s)
// address is handed to the device; anything else is refused with a log line.
#pragma once

namespace StorePage {
// False when there is no address, or it was refused or could not be opened.
bool Open();
}  // namespace StorePage
