// A static file server of our own for the browser tests and the benchmark:
// 127.0.0.1 only, a port the system picks, the MIME types a page with
// WebAssembly needs, and nothing served from outside the mounted folders.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const MIME = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
  ".css": "text/css; charset=utf-8",
  ".script": "text/plain; charset=utf-8",
  ".txt": "text/plain; charset=utf-8",
  ".ico": "image/x-icon",
  ".webmanifest": "application/manifest+json",
};

// The precompressed copies scripts/web/page-files.sh writes, best first.
const ENCODINGS = [["br", ".br"], ["gzip", ".gz"]];

// mounts: { "/": "/abs/build/web", "/scripts/": "/abs/tests/..." }; the
// longest matching URL prefix wins.
function resolve(mounts, urlPath) {
  let best = null;
  for (const prefix of Object.keys(mounts)) {
    if (urlPath.startsWith(prefix) && (best === null || prefix.length > best.length)) {
      best = prefix;
    }
  }
  if (best === null) {
    return null;
  }
  const root = path.resolve(mounts[best]);
  let rest = urlPath.slice(best.length);
  if (rest === "" || rest.endsWith("/")) {
    rest += "index.html";
  }
  const file = path.resolve(root, "." + path.sep + rest);
  if (file !== root && !file.startsWith(root + path.sep)) {
    return null;
  }
  return file;
}

// options.offline(): when true, every request fails (the network is gone).
function start(mounts, options = {}) {
  const server = http.createServer((req, res) => {
    if (options.offline && options.offline()) {
      req.socket.destroy();
      return;
    }
    let urlPath;
    try {
      urlPath = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const file = resolve(mounts, urlPath);
    if (file === null || (req.method !== "GET" && req.method !== "HEAD")) {
      res.writeHead(file === null ? 404 : 405).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if ((err || !st.isFile()) && urlPath === "/favicon.ico") {
        // Asked by the browser itself, not by the page: no error for it.
        res.writeHead(204).end();
        return;
      }
      if (err || !st.isFile()) {
        res.writeHead(404).end();
        return;
      }
      const accepted = String(req.headers["accept-encoding"] || "").split(",").map((e) => e.trim().split(";")[0]);
      let send = file;
      let size = st.size;
      const headers = {
        "Content-Type": MIME[path.extname(file).toLowerCase()] || "application/octet-stream",
        "Cache-Control": "no-store",
        Vary: "Accept-Encoding",
      };
      for (const [name, suffix] of ENCODINGS) {
        if (accepted.includes(name) && fs.existsSync(file + suffix)) {
          send = file + suffix;
          size = fs.statSync(send).size;
          headers["Content-Encoding"] = name;
          break;
        }
      }
      headers["Content-Length"] = size;
      res.writeHead(200, headers);
      if (req.method === "HEAD") {
        res.end();
        return;
      }
      fs.createReadStream(send).pipe(res);
    });
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      ok({ url: `http://127.0.0.1:${port}`, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

module.exports = { start, resolve };
