// SPDX-License-Identifier: GPL-3.0-or-later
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
    if (usable && FcConfigBuildFonts(config) && FcConfigSetCurrent(config)) {
        // Since 2.12 the current configuration holds a reference of its own; before, ours is it.
#if FC_VERSION < 21200
        return;
#endif
    }
    FcConfigDestroy(config);
}
#else
void loadFontConfiguration() {}
#endif
