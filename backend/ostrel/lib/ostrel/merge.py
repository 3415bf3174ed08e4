"""Three-way merge of documents: base (the version both sides started from), remote and local.

Blocks (paragraphs and tables) are merged first. Where both sides changed the same stretch,
paragraphs are merged word by word and tables row by row and then cell by cell. What still
collides is a true conflict: both versions are kept, remote first, every run of them marked as a
conflict (the writers attribute it to the conflict user).
"""

import re
from bisect import bisect_left
from difflib import SequenceMatcher

from .model import Cell, Document, Paragraph, Run, Table

# Above this many words in one conflicting stretch the word merge is not tried.
MAX_WORD_MERGE_TOKENS = 20000

_TOKEN = re.compile(r"\w+|\s+|[^\w\s]", re.UNICODE)


# ---- diff ------------------------------------------------------------------------------------

def _intern(table, keys):
    get = table.setdefault
    return [get(k, len(table)) for k in keys]


# Stretches without a line that is unique on both sides are matched by difflib up to this size
# (its cost grows with the product of the lengths); bigger ones count as replaced.
_MAX_PLAIN_DIFF = 4_000_000


def _plain_matches(a, b, a0, a1, b0, b1, out):
    if (a1 - a0) * (b1 - b0) > _MAX_PLAIN_DIFF:
        return
    matcher = SequenceMatcher(None, a[a0:a1], b[b0:b1], autojunk=False)
    for i, j, size in matcher.get_matching_blocks():
        out.extend((a0 + i + d, b0 + j + d) for d in range(size))


def matches(a, b):
    """Index pairs (i, j) with a[i] == b[j] of a common subsequence, in increasing order.

    Patience matching: the items that occur once on each side anchor the match (their longest
    increasing run), the stretches between anchors are matched the same way, and a stretch without
    such items goes to difflib. Close to linear for documents, where most paragraphs are unique."""
    out = []
    stack = [(0, len(a), 0, len(b))]
    while stack:
        a0, a1, b0, b1 = stack.pop()
        while a0 < a1 and b0 < b1 and a[a0] == b[b0]:
            out.append((a0, b0))
            a0 += 1
            b0 += 1
        while a1 > a0 and b1 > b0 and a[a1 - 1] == b[b1 - 1]:
            a1 -= 1
            b1 -= 1
            out.append((a1, b1))
        if a0 >= a1 or b0 >= b1:
            continue
        count_a = {}
        for i in range(a0, a1):
            count_a[a[i]] = count_a.get(a[i], 0) + 1
        position_b = {}
        for j in range(b0, b1):
            key = b[j]
            if count_a.get(key) == 1:
                position_b[key] = -1 if key in position_b else j
        anchors = [(i, position_b[a[i]]) for i in range(a0, a1)
                   if count_a[a[i]] == 1 and position_b.get(a[i], -1) >= 0]
        if not anchors:
            _plain_matches(a, b, a0, a1, b0, b1, out)
            continue
        chain = _longest_increasing(anchors)
        prev_a, prev_b = a0, b0
        for i, j in chain:
            stack.append((prev_a, i, prev_b, j))
            out.append((i, j))
            prev_a, prev_b = i + 1, j + 1
        stack.append((prev_a, a1, prev_b, b1))
    out.sort()
    return out


def _longest_increasing(pairs):
    """The longest run of pairs (in their order) whose second members increase."""
    tails = []        # tails[k]: index into pairs of the smallest tail of a run of length k + 1
    tail_values = []
    previous = [None] * len(pairs)
    for n, (_, j) in enumerate(pairs):
        k = bisect_left(tail_values, j)
        if k:
            previous[n] = tails[k - 1]
        if k == len(tails):
            tails.append(n)
            tail_values.append(j)
        else:
            tails[k] = n
            tail_values[k] = j
    chain = []
    n = tails[-1] if tails else None
    while n is not None:
        chain.append(pairs[n])
        n = previous[n]
    chain.reverse()
    return chain


def diff3(base, a, b):
    """Hunks of a three-way comparison of key lists.

    Each hunk is (kind, base range, a range, b range) with kind "same" (all three agree), "a"
    (only a changed), "b" (only b changed), "both" (a and b made the same change) or "conflict".
    """
    table = {}
    base, a, b = _intern(table, base), _intern(table, a), _intern(table, b)
    n = len(base)
    in_a = [None] * n
    in_b = [None] * n
    for i, j in matches(base, a):
        in_a[i] = j
    for i, k in matches(base, b):
        in_b[i] = k
    hunks = []
    i = j = k = 0
    while True:
        i2 = i
        while i2 < n and (in_a[i2] is None or in_b[i2] is None):
            i2 += 1
        j2, k2 = (in_a[i2], in_b[i2]) if i2 < n else (len(a), len(b))
        if i2 > i or j2 > j or k2 > k:
            old, new_a, new_b = base[i:i2], a[j:j2], b[k:k2]
            if new_a == old and new_b == old:
                kind = "same"
            elif new_a == old:
                kind = "b"
            elif new_b == old:
                kind = "a"
            elif new_a == new_b:
                kind = "both"
            else:
                kind = "conflict"
            hunks.append((kind, (i, i2), (j, j2), (k, k2)))
        if i2 >= n:
            break
        if hunks and hunks[-1][0] == "same" and hunks[-1][1][1] == i2 and \
                hunks[-1][2][1] == j2 and hunks[-1][3][1] == k2:
            _, (b0, _), (a0, _), (c0, _) = hunks[-1]
            hunks[-1] = ("same", (b0, i2 + 1), (a0, j2 + 1), (c0, k2 + 1))
        else:
            hunks.append(("same", (i2, i2 + 1), (j2, j2 + 1), (k2, k2 + 1)))
        i, j, k = i2 + 1, j2 + 1, k2 + 1
    return hunks


# ---- helpers ---------------------------------------------------------------------------------

def _copy_paragraph(p, conflict=False):
    runs = [Run(r.text, r.bold, r.italic, r.font, r.size, r.link, conflict or r.conflict, r.raw_style)
            for r in p.runs]
    return Paragraph(runs, p.style, p.icml_style, p.raw, conflict or p.conflict, p.raw_key_value())


def _marked_row(row):
    return [Cell([_copy_paragraph(p, True) for p in c.paragraphs], c.raw) for c in row]


def _marked(block):
    if isinstance(block, Table):
        return Table([_marked_row(row) for row in block.rows], block.raw, True)
    return _copy_paragraph(block, True)


def _inherit(new, old, keep_raw=True, keep_icml=True):
    """The block `new`, keeping what only `old`'s format knows (its raw element, its ICML style
    name) when new took old's place; new itself when there is nothing to keep."""
    if isinstance(new, Paragraph) and isinstance(old, Paragraph):
        take_raw = keep_raw and new.raw is None and old.raw is not None
        take_icml = keep_icml and new.icml_style is None and old.icml_style is not None
        if not take_raw and not take_icml:
            return new
        p = _copy_paragraph(new)
        if take_raw:
            p.raw, p.raw_key = old.raw, old.raw_key_value()
        if take_icml:
            p.icml_style = old.icml_style
        return p
    if isinstance(new, Table) and isinstance(old, Table) and keep_raw:
        rows = []
        for r, row in enumerate(new.rows):
            cells = []
            for c, cell in enumerate(row):
                raw = cell.raw
                if raw is None and r < len(old.rows) and c < len(old.rows[r]):
                    raw = old.rows[r][c].raw
                cells.append(Cell(cell.paragraphs, raw))
            rows.append(cells)
        return Table(rows, new.raw if new.raw is not None else old.raw, new.conflict)
    return new


class _Merger:
    def __init__(self, prefer):
        # Where all sides agree, the preferred side's blocks are kept: they carry what only the
        # output's format knows.
        self.prefer_local = prefer == "local"

    def inherit(self, new, old):
        if len(new) != len(old):
            return list(new)
        return [_inherit(n, o, not self.prefer_local, self.prefer_local) for n, o in zip(new, old)]

    def pick(self, remote, local):
        return self.inherit(local, remote) if self.prefer_local else self.inherit(remote, local)

    # blocks -----------------------------------------------------------------------------------

    def blocks(self, base, remote, local):
        out = []
        hunks = diff3([b.key() for b in base], [b.key() for b in remote], [b.key() for b in local])
        for kind, (b0, b1), (r0, r1), (l0, l1) in hunks:
            old, new_r, new_l = base[b0:b1], remote[r0:r1], local[l0:l1]
            if len(old) == len(new_r) == len(new_l) == 1 and all(isinstance(x[0], Table)
                                                                for x in (old, new_r, new_l)):
                out.append(self.table(old[0], new_r[0], new_l[0]))
            elif kind in ("same", "both"):
                out.extend(self.pick(new_r, new_l))
            elif kind == "a":
                out.extend(self.inherit(new_r, new_l))
            elif kind == "b":
                out.extend(self.inherit(new_l, new_r))
            else:
                out.extend(self.conflict(old, new_r, new_l))
        return out

    def conflict(self, old, remote, local):
        if all(isinstance(x, Paragraph) for x in old + remote + local):
            if len(old) == len(remote) == len(local):
                out = []
                for p_old, p_remote, p_local in zip(old, remote, local):
                    merged = self.words([p_old], [p_remote], [p_local])
                    if merged is None:
                        out.append(_marked(p_remote))
                        out.append(_marked(p_local))
                    else:
                        out.extend(merged)
                return out
            merged = self.words(old, remote, local)
            if merged is not None:
                return merged
        return [_marked(b) for b in remote] + [_marked(b) for b in local]

    # words ------------------------------------------------------------------------------------

    @staticmethod
    def _tokens(paragraphs):
        """(keys, items): a word, blank or punctuation token per item, and a paragraph end token
        after each paragraph. The end token's key leaves out the paragraph style, which is merged
        on its own, so a style change never collides with a change of the paragraph's last word."""
        keys, items = [], []
        for p in paragraphs:
            for run in p.runs:
                attrs = run.attrs()
                for match in _TOKEN.finditer(run.text):
                    keys.append((match.group(), attrs))
                    items.append((match.group(), run))
            keys.append(("\x00", None))
            items.append((None, p))
        return keys, items

    def words(self, old, remote, local):
        k_old, i_old = self._tokens(old)
        k_remote, i_remote = self._tokens(remote)
        k_local, i_local = self._tokens(local)
        if max(len(k_old), len(k_remote), len(k_local)) > MAX_WORD_MERGE_TOKENS:
            return None
        items = []
        for kind, (b0, b1), (r0, r1), (l0, l1) in diff3(k_old, k_remote, k_local):
            if kind == "conflict":
                return None
            if kind == "a":
                items.extend((t, s, s.style if t is None else None) for t, s in i_remote[r0:r1])
            elif kind == "b":
                items.extend((t, s, s.style if t is None else None) for t, s in i_local[l0:l1])
            elif kind == "both":
                chosen = i_local[l0:l1] if self.prefer_local else i_remote[r0:r1]
                items.extend((t, s, s.style if t is None else None) for t, s in chosen)
            else:
                for d in range(b1 - b0):
                    text, p_old = i_old[b0 + d]
                    _, p_remote = i_remote[r0 + d]
                    _, p_local = i_local[l0 + d]
                    source = p_local if self.prefer_local else p_remote
                    if text is not None:
                        items.append((text, source, None))
                        continue
                    if p_remote.style == p_old.style:
                        style = p_local.style
                    elif p_local.style == p_old.style or p_local.style == p_remote.style:
                        style = p_remote.style
                    else:
                        return None
                    items.append((None, source, style))
        return self._paragraphs(items, remote, local)

    def _paragraphs(self, items, remote, local):
        paragraphs, runs = [], []
        for text, source, style in items:
            if text is None:
                p = Paragraph(runs, style, source.icml_style, source.raw, False, source.raw_key_value())
                paragraphs.append(p)
                runs = []
            else:
                runs.append(source.with_text(text))
        if runs:
            paragraphs.append(Paragraph(runs))
        # A paragraph that took the place of one of the other side keeps that one's raw element
        # or ICML style name.
        if len(paragraphs) == len(remote) == len(local):
            paragraphs = [_inherit(_inherit(p, r, not self.prefer_local, self.prefer_local), l,
                                   not self.prefer_local, self.prefer_local)
                          for p, r, l in zip(paragraphs, remote, local)]
        return paragraphs

    # tables -----------------------------------------------------------------------------------

    def table(self, old, remote, local):
        rows = []
        hunks = diff3([old.row_key(i) for i in range(len(old.rows))],
                      [remote.row_key(i) for i in range(len(remote.rows))],
                      [local.row_key(i) for i in range(len(local.rows))])
        for kind, (b0, b1), (r0, r1), (l0, l1) in hunks:
            o_rows, r_rows, l_rows = old.rows[b0:b1], remote.rows[r0:r1], local.rows[l0:l1]
            if kind in ("same", "both"):
                rows.extend(self._pick_rows(r_rows, l_rows))
            elif kind == "a":
                rows.extend(self._rows_inheriting(r_rows, l_rows))
            elif kind == "b":
                rows.extend(self._rows_inheriting(l_rows, r_rows))
            elif len(o_rows) == len(r_rows) == len(l_rows) and all(
                    len(x) == len(y) == len(z) for x, y, z in zip(o_rows, r_rows, l_rows)):
                for o_row, r_row, l_row in zip(o_rows, r_rows, l_rows):
                    rows.append([self.cell(o, r, l) for o, r, l in zip(o_row, r_row, l_row)])
            else:
                rows.extend(_marked_row(row) for row in r_rows + l_rows)
        preferred = local if self.prefer_local else remote
        other = remote if self.prefer_local else local
        return Table(rows, preferred.raw if preferred.raw is not None else other.raw)

    def _pick_rows(self, remote_rows, local_rows):
        if self.prefer_local:
            return self._rows_inheriting(local_rows, remote_rows)
        return self._rows_inheriting(remote_rows, local_rows)

    @staticmethod
    def _rows_inheriting(new_rows, old_rows):
        if len(new_rows) != len(old_rows):
            return [list(row) for row in new_rows]
        out = []
        for new_row, old_row in zip(new_rows, old_rows):
            out.append([Cell(c.paragraphs, c.raw if c.raw is not None or i >= len(old_row) else old_row[i].raw)
                        for i, c in enumerate(new_row)])
        return out

    def cell(self, old, remote, local):
        raw = remote.raw if remote.raw is not None else local.raw
        if remote.key() == old.key():
            return Cell(local.paragraphs, raw)
        if local.key() == old.key():
            return Cell(remote.paragraphs, raw)
        if remote.key() == local.key():
            return Cell(local.paragraphs if self.prefer_local else remote.paragraphs, raw)
        return Cell(self.blocks(old.paragraphs, remote.paragraphs, local.paragraphs), raw)


def merge(base, remote, local, prefer="local"):
    """The merged document; prefer names the side whose format the result is written in."""
    blocks = _Merger(prefer).blocks(base.blocks, remote.blocks, local.blocks)
    return Document(blocks, remote.title or local.title, remote.kind, remote.raw)


def conflict_count(doc):
    def count(blocks):
        n = 0
        for block in blocks:
            if isinstance(block, Table):
                n += sum(count(c.paragraphs) for row in block.rows for c in row)
            else:
                n += any(r.conflict for r in block.runs) or block.conflict
        return n
    return count(doc.blocks)
