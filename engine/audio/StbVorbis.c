/* The one compiled copy of the Ogg Vorbis decoder (decoding from memory only). */
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
