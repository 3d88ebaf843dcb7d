"""How the content generators write JSON: one line for every value that fits in 160 characters (a
part, a key list), so that the files stay readable and their diffs small."""
import json


def dumps(value, indent=0):
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 160 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad, inner = " " * indent, " " * (indent + 1)
    if isinstance(value, dict):
        items = [f"{inner}{json.dumps(k)}: {dumps(v, indent + 1).lstrip()}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [inner + dumps(v, indent + 1).lstrip() for v in value]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"
