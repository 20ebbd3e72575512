#pragma once

// Registers the pictures compiled into the windows' library (glyphs, the
// application icon, the Earth). Qt drops a resource linked from a static
// library unless it is registered by name; calling this more than once is
// harmless. The program calls it before the application icon is loaded, the
// windows call it before they load their glyphs.
void RegisterPictures();
