#!/usr/bin/env python3
"""The two inbox tools written plainly in Python, as a stdio server speaking the same lines as
pellomar-mcp: the yardstick for bench/mcp/run. One json.loads per line, nothing clever."""
import json
import os
import sys

base = os.environ.get("XDG_DATA_HOME") or os.path.expanduser("~/.local/share")
inbox_path = os.path.join(base, "pellomar", "inbox.jsonl")


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def inbox():
    try:
        with open(inbox_path, encoding="utf-8") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError):
        return []
    packets = []
    for piece in text.split("\n"):
        if not piece:
            continue
        try:
            value = json.loads(piece)
        except ValueError:
            continue
        if isinstance(value, dict):
            packets.append(value)
    return packets


def call(name, args):
    packets = inbox()
    limit = args.get("limit")
    if not is_int(limit):
        limit = 50 if name == "get_inbox" else 20
    kept = []
    if name == "get_inbox":
        low = args.get("min_importance")
        low = low if is_int(low) else 1
        since = args.get("since")
        since = since if isinstance(since, str) else ""
        for p in packets:
            importance = p.get("importance")
            ok = importance >= low if is_int(importance) else low <= 0
            ts = p.get("ts")
            ts = ts if isinstance(ts, str) else ""
            if ok and since < ts:
                kept.append(p)
    elif name == "search_inbox":
        query = args.get("query")
        query = query.lower() if isinstance(query, str) else ""
        for p in packets:
            parts = [p[k] for k in ("summary", "raw_clean") if isinstance(p.get(k), str)]
            facts = p.get("facts")
            if isinstance(facts, list) and all(isinstance(f, str) for f in facts):
                parts.append(" ".join(facts))
            if query and query in " ".join(parts).lower():
                kept.append(p)
    else:
        return {"content": [{"type": "text", "text": "unknown tool " + name}], "isError": True}
    kept = kept[::-1][: max(limit, 0)]
    text = json.dumps(kept, indent=2, ensure_ascii=False)
    return {"content": [{"type": "text", "text": text}]}


def main():
    for line in sys.stdin:
        try:
            message = json.loads(line)
        except ValueError:
            continue
        if not isinstance(message, dict) or "id" not in message:
            continue
        params = message.get("params") if isinstance(message.get("params"), dict) else {}
        method = message.get("method")
        if method == "initialize":
            result = {"protocolVersion": params.get("protocolVersion", "2025-06-18"),
                      "capabilities": {"tools": {}},
                      "serverInfo": {"name": "reference", "version": "0"}}
        elif method == "tools/call":
            name = params.get("name") if isinstance(params.get("name"), str) else ""
            args = params.get("arguments") if isinstance(params.get("arguments"), dict) else {}
            result = call(name, args)
        else:
            result = {}
        reply = {"jsonrpc": "2.0", "id": message["id"], "result": result}
        sys.stdout.write(json.dumps(reply, ensure_ascii=False, separators=(",", ":")) + "\n")
        sys.stdout.flush()


main()
