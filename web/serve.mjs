// Serves the built page as plain static files.
//   node web/serve.mjs SITE_DIR [PORT] [HOST]     (defaults: port 8080 on 127.0.0.1)
// HOST=0.0.0.0 lets a phone on the same network open it. Only files inside SITE_DIR are served.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.data': 'application/octet-stream',
};

// Resolves once listening; port 0 takes a free one (server.address().port says which).
export function serve(site, port = 8080, host = '127.0.0.1') {
  const root = fs.realpathSync(site);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = path.resolve(root, '.' + (name === '/' ? '/index.html' : name));
    let real;
    try {
      real = fs.realpathSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    if (!real.startsWith(root + path.sep) || !fs.statSync(real).isFile()) {
      response.writeHead(404).end();
      return;
    }
    // Always asked again, so a rebuilt page is never mixed with an old one from the cache.
    response.writeHead(200, { 'Content-Type': types[path.extname(real)] || 'application/octet-stream',
      'Cache-Control': 'no-cache' });
    fs.createReadStream(real).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error(`crumbleway: ${site}: no index.html there (make web builds it)`);
    process.exit(2);
  }
  try {
    const server = await serve(site, Number(port), host);
    console.log(`Crumbleway is served at http://${host === '0.0.0.0' ? 'THIS-COMPUTER' : host}:${server.address().port}/ (Ctrl-C stops)`);
  } catch (error) {
    console.error(`crumbleway: cannot serve on ${host}:${port}: ${error.message}`);
    process.exit(1);
  }
}
