// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The site's files are kept by the browser after the first visit, so the programs also open
// with the network gone. Browsers allow this only over https or from this computer itself.
if ("serviceWorker" in navigator)
    navigator.serviceWorker.register("sw.js").catch(function () {});
