// The static server of scripts/play --web: files of its folder only, whatever the path says.
import assert from "node:assert/strict";
import { request } from "node:http";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { gunzipSync } from "node:zlib";
import { startServer } from "../../scripts/web-server.mjs";

let dir, server, port;
before(async () => {
  dir = mkdtempSync(join(tmpdir(), "lumen-serve-"));
  mkdirSync(join(dir, "site"));
  writeFileSync(join(dir, "site", "index.html"), "<p>page</p>");
  writeFileSync(join(dir, "secret.txt"), "outside the site");
  ({ server } = await startServer(join(dir, "site")));
  port = server.address().port;
});
after(() => {
  server.close();
  rmSync(dir, { recursive: true, force: true });
});

// Sends `path` exactly as written (no client-side normalisation of "..").
function get(path, headers = {}) {
  return new Promise((ok, fail) => {
    const req = request({ host: "127.0.0.1", port, path, headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", fail);
    req.end();
  });
}

test("serves the folder's files, compressed when the client accepts it", async () => {
  const plain = await get("/");
  assert.equal(plain.status, 200);
  assert.equal(plain.body.toString(), "<p>page</p>");
  assert.match(plain.headers["content-type"], /^text\/html/);
  const zipped = await get("/index.html", { "Accept-Encoding": "gzip" });
  assert.equal(zipped.headers["content-encoding"], "gzip");
  assert.equal(gunzipSync(zipped.body).toString(), "<p>page</p>");
});

test("no path reaches a file outside the folder", async () => {
  for (const path of ["/../secret.txt", "/%2e%2e/secret.txt", "/%2E%2E%2Fsecret.txt", "/..%5csecret.txt", "/missing.js"]) {
    const res = await get(path);
    assert.equal(res.status, 404, path);
    assert.ok(!res.body.toString().includes("outside"), path);
  }
});
