"""A program as a tree of items, so that a reproducer can be shrunk: every list of
items can lose members, every block can give way to one of its parts."""


class Line:
    def __init__(self, text, origin=None):
        self.text = text
        self.origin = origin  # the generator's name for what the line tests

    def render(self, out, depth):
        for part in self.text.split("\n"):
            out.append(part if not part.startswith("\t") else "\t" * depth + part)

    def children(self):
        return []


class Seq:
    def __init__(self, items=None, origin=None):
        self.items = list(items or [])
        self.origin = origin

    def render(self, out, depth):
        for it in self.items:
            it.render(out, depth)

    def children(self):
        return [self]


class Block:
    """A comparison that opens a block, its part, and an else part or None."""

    def __init__(self, head, then, els=None, origin=None):
        self.head, self.then, self.els = head, then, els
        self.origin = origin

    def render(self, out, depth):
        out.append("\t" * depth + self.head)
        self.then.render(out, depth + 1)
        if self.els is not None:
            out.append("\t" * depth + "} else {")
            self.els.render(out, depth + 1)
        out.append("\t" * depth + "}")

    def children(self):
        return [self.then] + ([self.els] if self.els is not None else [])


class Func:
    """A function: its head, its declarations and SAVER line, its body."""

    def __init__(self, head, decls, body, name):
        self.head, self.decls, self.body, self.name = head, decls, body, name

    def render(self, out, depth):
        out.append(self.head)
        self.decls.render(out, 0)
        self.body.render(out, 1)
        out.append("}")

    def children(self):
        return [self.decls, self.body]


def render(top, seed=None):
    out = []
    if seed is not None:
        out.append(f"; random program, seed {seed}")
    for part in top.items:
        part.render(out, 0)
    return "".join(line.rstrip() + "\r\n" for line in out)


def lines_of(top):
    """Each leaf item with the range of source lines (1-based) it renders to."""
    spans = []
    out = ["; seed"]

    def walk(node, depth):
        start = len(out) + 1
        if isinstance(node, Line):
            node.render(out, depth)
            spans.append((start, len(out), node))
            return
        if isinstance(node, Seq):
            for it in node.items:
                walk(it, depth)
            return
        if isinstance(node, Block):
            out.append("\t" * depth + node.head)
            walk(node.then, depth + 1)
            if node.els is not None:
                out.append("\t" * depth + "} else {")
                walk(node.els, depth + 1)
            out.append("\t" * depth + "}")
            spans.append((start, start, node))
            return
        if isinstance(node, Func):
            out.append(node.head)
            for d in node.decls.items:
                walk(d, 0)
            walk(node.body, 1)
            out.append("}")
    for part in top.items:
        walk(part, 0)
    return spans


def seqs(node, acc=None):
    """Every Seq in the tree, outermost first."""
    if acc is None:
        acc = []
    if isinstance(node, Seq):
        acc.append(node)
        for it in node.items:
            seqs(it, acc)
    elif isinstance(node, Block):
        seqs(node.then, acc)
        if node.els is not None:
            seqs(node.els, acc)
    elif isinstance(node, Func):
        seqs(node.decls, acc)
        seqs(node.body, acc)
    return acc


def count_lines(top):
    return len(render(top).split("\r\n")) - 1


def remove(top, node):
    """Takes node out of the tree; False when it is not in it."""
    for s in seqs(top):
        for k, it in enumerate(s.items):
            if it is node:
                del s.items[k]
                return True
    return False


def leaf_at(top, line):
    """The innermost item that renders line (1-based, with the seed comment as line 1)."""
    best = None
    for start, end, node in lines_of(top):
        if start <= line <= end:
            if best is None or (end - start) <= (best[1] - best[0]):
                best = (start, end, node)
    return best[2] if best else None
