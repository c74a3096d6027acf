// SDL 2.26 calls two helpers this emscripten does not define; harmless
// stand-ins keep its audio and callback paths from throwing.
if (typeof autoResumeAudioContext === "undefined") {
  var autoResumeAudioContext = function (ctx) {
    if (ctx && ctx.state === "suspended") {
      var resume = function () { ctx.resume(); };
      document.addEventListener("pointerdown", resume, { once: true });
      document.addEventListener("keydown", resume, { once: true });
    }
  };
}
