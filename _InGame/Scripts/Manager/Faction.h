// A placeholder record with no fields; nothing uses it yet.
#pragma once

class Faction {};
