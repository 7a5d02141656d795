#include "fontconfiguration.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
#include <fontconfig/fontconfig.h>

void loadFontConfiguration()
{
    FcConfig *config = FcConfigCreate();
    if (!config)
        return;
    // The file fontconfig would read (FONTCONFIG_FILE and FONTCONFIG_PATH are honoured) with
    // everything it includes, the user's own settings among them.
    bool usable = FcConfigParseAndLoad(config, nullptr, FcTrue);
    // Without a cache folder fontconfig adds one of its own and warns: that start is its own.
    if (FcStrList *caches = usable ? FcConfigGetCacheDirs(config) : nullptr) {
        usable = FcStrListNext(caches) != nullptr;
        FcStrListDone(caches);
    } else {
        usable = false;
    }
    // Once current, the configuration stays for the whole run; older fontconfig releases take
    // no reference of their own, so ours is kept rather than given back.
    if (!usable || !FcConfigBuildFonts(config) || !FcConfigSetCurrent(config))
        FcConfigDestroy(config);
}
#else
void loadFontConfiguration() {}
#endif
