"""A stand-in for the model releases on the loopback address: serves a folder laid out as the
release URLs are, honours byte ranges, and logs each request's path and Range header.

    release_server.py FOLDER PORT_FILE LOG_FILE

The file FOLDER/.mode, read at each request, changes how the archives (*.tar.bz2) are served,
or, as "NAME: MODE", the files whose path ends in NAME:
    cut N      every response ends (the connection closed) once byte N of the file is reached
    stall N    every response stops sending once byte N is reached and holds the connection
               open, sending nothing, until the client goes
    slow       the body comes in small pieces with pauses, for a run to be killed partway
    no-range   Range headers are ignored: the whole file, status 200
"""

import http.server
import os
import re
import select
import socket
import sys
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def handle(self):
        try:
            super().handle()
        except ConnectionError:
            pass  # the client went away, as a killed run does

    def do_GET(self):
        folder, log = self.server.folder, self.server.log
        mode = ""
        try:
            with open(os.path.join(folder, ".mode")) as f:
                mode = f.read().strip()
        except FileNotFoundError:
            pass
        target = ".tar.bz2"
        if ":" in mode:
            target, mode = (part.strip() for part in mode.split(":", 1))
        if not self.path.endswith(target):
            mode = ""
        rng = self.headers.get("Range", "")
        with open(log, "a") as f:
            f.write(f"{self.path} {rng or '-'}\n")
        path = os.path.join(folder, self.path.lstrip("/"))
        if ".." in self.path or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            data = f.read()
        start = 0
        m = re.fullmatch(r"bytes=(\d+)-", rng)
        if m and mode != "no-range":
            start = int(m.group(1))
            if start >= len(data):
                self.send_response(416)
                self.send_header("Content-Range", f"bytes */{len(data)}")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.send_response(206)
            self.send_header("Content-Range", f"bytes {start}-{len(data) - 1}/{len(data)}")
        else:
            self.send_response(200)
        self.send_header("Content-Length", str(len(data) - start))
        self.send_header("Accept-Ranges", "bytes")
        self.end_headers()
        end = len(data)
        if mode.startswith(("cut ", "stall ")):
            end = min(end, max(start, int(mode.split()[1])))
        step = 4096 if mode == "slow" else 1 << 20
        at = start
        while at < end:
            try:
                self.wfile.write(data[at : min(end, at + step)])
                self.wfile.flush()
            except (BrokenPipeError, ConnectionResetError):
                return  # the client went away, as a killed run does
            at += step
            if mode == "slow":
                time.sleep(0.05)
        if end < len(data) and mode.startswith("stall "):
            self.hold()
            self.close_connection = True
        elif end < len(data):
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)

    def hold(self):
        """Sends nothing more until the client closes the connection, or for two minutes, so
        that a client with no time limit of its own is not left waiting for ever."""
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            readable, _, _ = select.select([self.connection], [], [], 0.2)
            if readable and not self.connection.recv(1, socket.MSG_PEEK):
                return


def main():
    folder, port_file, log = sys.argv[1:4]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.folder, server.log = folder, log
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
