/*
 * Keeps one binary tree of boxes per distinct set of layer bits, all sharing a single pool of
 * nodes addressed by index. Edits take a leaf out or put one in, then climb to the root, rotating
 * and refitting each ancestor so that boxes and heights are right again when the call returns. A
 * leaf keeps its id through moves, layer changes and rebuilds, while inner nodes come and go
 * through the free list. Each edit also drops the group's four-wide copy, which ray walks make
 * again once the tree has stood still. Node and link arrays run in parallel: the same index means
 * the same node in both.
 */
#include "platform/physics/dynamic_tree.h"

#include <algorithm>

namespace tf {

namespace {

Bounds merged(const Bounds& a, const Bounds& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// Half the surface area: what a box costs a query that passes through the space at random.
float cost(const Bounds& b) {
    // A sum of face areas rather than a volume, so a flat box still has a cost: extents 4, 0, 4
    // give 16, where the volume would be 0.
    const vec3 e = b.max - b.min;
    return e.x * e.y + e.y * e.z + e.z * e.x;
}

// Touching faces count as inside, so a tight box that exactly reaches its fat box does not force a
// reinsert.
bool contains(const Bounds& outer, const Bounds& inner) {
    return glm::all(glm::lessThanEqual(outer.min, inner.min)) &&
           glm::all(glm::greaterThanEqual(outer.max, inner.max));
}

}  // namespace

// Const to its callers, yet it counts the cast and may fill the group's mutable copy, so two walks
// of the same tree must not run at once on different threads.
bool DynamicTree::wideFor(const Group& g) const {
    if (g.wideReady) return true;
    // A copy costs about as much as a few walks per node of the tree; the tree's height gives its
    // size (balanced: at least 2^(height/1.44) leaves, at most 2^height).
    const int height = std::min(links_[size_t(g.root)].height, 20);
    // A tree of height 6 needs 8 + 64 / 4 = 24 casts: the first 23 walk the binary tree and the
    // 24th builds the copy and uses it. A lone leaf needs 8. The cap of 20 on the height keeps the
    // shift within an int.
    if (++g.castsUnchanged < 8 + (1 << height) / 4) return false;
    g.wide.clear();
    collapse(g, g.root);
    g.wideReady = true;
    return true;
}

int DynamicTree::collapse(const Group& g, int node) const {
    // A node's four lanes: its children, then, while there is room, the inner one of them with
    // the largest box opened into its own two (the one a ray meets most often).
    int lanes[4];
    int count = 0;
    const Node& n = nodes_[size_t(node)];
    if (n.leaf()) {
        lanes[count++] = node;
    } else {
        lanes[count++] = n.child1;
        lanes[count++] = n.child2;
        // Opening a lane puts its first child in its place and its second at the end, so each
        // round adds one lane. Two inner children fill all four lanes in two rounds; a node over
        // two leaves stops at two lanes, having nothing to open.
        while (count < 4) {
            int open = -1;
            float largest = -1;
            for (int i = 0; i < count; ++i) {
                const Node& k = nodes_[size_t(lanes[i])];
                if (!k.leaf() && cost(k.box) > largest) {
                    largest = cost(k.box);
                    open = i;
                }
            }
            if (open < 0) break;
            const Node& k = nodes_[size_t(lanes[open])];
            lanes[open] = k.child1;
            lanes[count++] = k.child2;
        }
    }
    // The slot is taken before the children are collapsed, which puts the root at index 0, where
    // the wide walk starts. The node is filled in a local because the recursion grows the vector
    // and would leave a reference into it dangling.
    const int at = int(g.wide.size());
    g.wide.emplace_back();
    WideNode filled{};
    filled.count = count;
    for (int i = 0; i < 4; ++i) {
        const Bounds box = i < count ? nodes_[size_t(lanes[i])].box : Bounds{};
        for (int axis = 0; axis < 3; ++axis) {
            filled.lo[axis][i] = box.min[axis];
            filled.hi[axis][i] = box.max[axis];
        }
        filled.child[i] = -1;
    }
    for (int i = 0; i < count; ++i) {
        const Node& k = nodes_[size_t(lanes[i])];
        // A leaf is stored as the complement of its user, so it is negative even for user 0: 0
        // becomes -1 and 5 becomes -6, and the walk complements it back. An empty lane also holds
        // -1, so `count`, not the child, tells the two apart.
        filled.child[i] = k.leaf() ? ~k.child2 : collapse(g, lanes[i]);
    }
    g.wide[size_t(at)] = filled;
    return at;
}

// May grow both arrays, so a Node or Link reference taken before this call must not be used after
// it. A recycled slot is reset to a parentless leaf of height 0.
int DynamicTree::allocate() {
    if (!free_.empty()) {
        const int id = free_.back();
        free_.pop_back();
        nodes_[size_t(id)] = Node{};
        links_[size_t(id)] = Link{};
        return id;
    }
    nodes_.push_back(Node{});
    links_.push_back(Link{});
    return int(nodes_.size()) - 1;
}

// Sets of bits match only when equal, not when they overlap. Groups are never removed, even when
// empty, so an index stored in a link stays good; adding one may move the others, so don't hold a
// Group reference across this call.
int DynamicTree::groupOf(uint32_t layers) {
    for (size_t g = 0; g < groups_.size(); ++g)
        if (groups_[g].layers == layers) return int(g);
    groups_.emplace_back().layers = layers;
    return int(groups_.size()) - 1;
}

int DynamicTree::height() const {
    int h = 0;
    for (const Group& g : groups_)
        if (g.root >= 0) h = std::max(h, links_[size_t(g.root)].height);
    return h;
}

void DynamicTree::release(int id) {
    // The node's own contents stay as they were; this height alone marks it as free, and `rebuild`
    // relies on it.
    links_[size_t(id)].height = -1;
    free_.push_back(id);
}

int DynamicTree::create(const Bounds& tight, int user, uint32_t layers) {
    const int id = allocate();
    Node& n = nodes_[size_t(id)];
    n.box = {tight.min - vec3(margin_), tight.max + vec3(margin_)};
    n.child2 = user;
    // Must be set before the insert, which reads the group from the link to find its tree.
    links_[size_t(id)].group = groupOf(layers);
    insertLeaf(id);
    ++leaves_;
    ++created_;
    return id;
}

void DynamicTree::setLayers(int id, uint32_t layers) {
    const int group = groupOf(layers);
    if (links_[size_t(id)].group == group) return;
    // The leaf moves to the tree of its new layers, with its box as it is.
    removeLeaf(id);
    links_[size_t(id)].group = group;
    insertLeaf(id);
}

void DynamicTree::destroy(int id) {
    removeLeaf(id);
    release(id);
    --leaves_;
}

bool DynamicTree::move(int id, const Bounds& tight, vec3 motion) {
    if (contains(nodes_[size_t(id)].box, tight)) return false;
    removeLeaf(id);
    Bounds fat{tight.min - vec3(margin_), tight.max + vec3(margin_)};
    // With 4 moves ahead and a cap of 2, a motion of 0.3 along x stretches the box by 1.2 on that
    // side, and a motion of 5 by 2 rather than 20. The side left behind gets the margin alone.
    const vec3 ahead = glm::clamp(motion * kMovesAhead, vec3(-kMaxAhead), vec3(kMaxAhead));
    for (int i = 0; i < 3; ++i) {
        if (ahead[i] < 0) fat.min[i] += ahead[i];
        if (ahead[i] > 0) fat.max[i] += ahead[i];
    }
    nodes_[size_t(id)].box = fat;
    insertLeaf(id);
    ++reinserted_;
    return true;
}

void DynamicTree::insertLeaf(int leaf) {
    const int group = links_[size_t(leaf)].group;
    changed(group);
    int& root = groups_[size_t(group)].root;
    if (root < 0) {
        root = leaf;
        links_[size_t(leaf)].parent = -1;
        return;
    }
    // Walk down to the sibling that makes the cheapest tree: at each inner node, either pair
    // with the node itself, or pay for its growth and go on into the child that grows least.
    const Bounds box = nodes_[size_t(leaf)].box;
    int at = root;
    while (!nodes_[size_t(at)].leaf()) {
        const Node& n = nodes_[size_t(at)];
        const float here = cost(n.box);
        const float joined = cost(merged(n.box, box));
        const float pairHere = 2 * joined;
        // What all the ancestors below here would pay at least: the growth of this node. With a
        // cost of 10 growing to 12, pairing here costs 24 and going down starts from 4.
        const float inherited = 2 * (joined - here);
        auto descendCost = [&](int c) {
            const Node& k = nodes_[size_t(c)];
            const float grown = cost(merged(k.box, box));
            // Pairing with a leaf makes a new parent, which costs its whole box; an inner child
            // already exists and costs only its growth. Continuing the example, a leaf joined at 8
            // gives 12 and an inner child growing from 6 to 7 gives 5, so the walk enters the
            // inner child.
            return (k.leaf() ? grown : grown - cost(k.box)) + inherited;
        };
        const float c1 = descendCost(n.child1), c2 = descendCost(n.child2);
        if (pairHere < c1 && pairHere < c2) break;
        at = c1 <= c2 ? n.child1 : n.child2;
    }

    const int sibling = at;
    const int oldParent = links_[size_t(sibling)].parent;
    // Can move the node array, which is why the leaf's box was copied above and nodes are looked
    // up again by index from here on. `root` stays valid, as it points into the groups.
    const int parent = allocate();
    nodes_[size_t(parent)].box = merged(nodes_[size_t(sibling)].box, box);
    links_[size_t(parent)].group = group;
    nodes_[size_t(parent)].child1 = sibling;
    nodes_[size_t(parent)].child2 = leaf;
    links_[size_t(parent)].parent = oldParent;
    links_[size_t(parent)].height = links_[size_t(sibling)].height + 1;
    links_[size_t(sibling)].parent = parent;
    links_[size_t(leaf)].parent = parent;
    if (oldParent < 0) {
        root = parent;
    } else {
        Node& op = nodes_[size_t(oldParent)];
        (op.child1 == sibling ? op.child1 : op.child2) = parent;
    }
    refitUpwards(parent);
}

// Detaches the leaf without freeing it: its box, user and id survive for the reinsert, and
// `destroy` releases it separately. The parent, left with one child, is freed and the sibling
// takes its place.
void DynamicTree::removeLeaf(int leaf) {
    changed(links_[size_t(leaf)].group);
    int& root = rootOf(leaf);
    if (leaf == root) {
        root = -1;
        return;
    }
    const int parent = links_[size_t(leaf)].parent;
    const int grand = links_[size_t(parent)].parent;
    const Node& p = nodes_[size_t(parent)];
    const int sibling = p.child1 == leaf ? p.child2 : p.child1;
    if (grand < 0) {
        root = sibling;
        links_[size_t(sibling)].parent = -1;
        release(parent);
        return;
    }
    Node& g = nodes_[size_t(grand)];
    (g.child1 == parent ? g.child1 : g.child2) = sibling;
    links_[size_t(sibling)].parent = grand;
    release(parent);
    refitUpwards(grand);
}

void DynamicTree::refitUpwards(int at) {
    while (at >= 0) {
        // The climb starts at the lowest changed node, so the children's heights are already right
        // when they are compared. A rotation may put another node in this place, hence the refit
        // and the next step up use the returned index.
        at = balance(at);
        Node& n = nodes_[size_t(at)];
        n.box = merged(nodes_[size_t(n.child1)].box, nodes_[size_t(n.child2)].box);
        links_[size_t(at)].height =
            1 + std::max(links_[size_t(n.child1)].height, links_[size_t(n.child2)].height);
        at = links_[size_t(at)].parent;
    }
}

// When one child of `ia` is more than one level taller than the other, the taller child takes
// `ia`'s place and `ia` takes the taller child's shorter grandchild. Returns the node now in
// `ia`'s place.
int DynamicTree::balance(int ia) {
    Node& a = nodes_[size_t(ia)];
    if (a.leaf() || links_[size_t(ia)].height < 2) return ia;
    const int ib = a.child1, ic = a.child2;
    const int skew = links_[size_t(ic)].height - links_[size_t(ib)].height;
    if (skew >= -1 && skew <= 1) return ia;

    // `up` is the taller child, `keep` the other child that stays under `ia`.
    const int up = skew > 1 ? ic : ib;
    const int keep = skew > 1 ? ib : ic;
    Node& u = nodes_[size_t(up)];
    const int f = u.child1, g = u.child2;
    const bool fTaller = links_[size_t(f)].height > links_[size_t(g)].height;
    // If `ia` has children of heights 0 and 2, and the taller one has children of heights 1 and 0,
    // the 1 stays and the 0 moves: `ia` drops to height 1 and `up` ends at 2, where the subtree
    // was 3 before.
    const int stays = fTaller ? f : g;  // goes with `up`
    const int moves = fTaller ? g : f;  // goes under `ia`

    const int top = links_[size_t(ia)].parent;
    links_[size_t(up)].parent = top;
    links_[size_t(ia)].parent = up;
    if (top < 0) {
        rootOf(ia) = up;
    } else {
        Node& pp = nodes_[size_t(top)];
        (pp.child1 == ia ? pp.child1 : pp.child2) = up;
    }
    u.child1 = ia;
    u.child2 = stays;
    a.child1 = keep;
    a.child2 = moves;
    links_[size_t(moves)].parent = ia;

    // `ia` is now below `up`, so its box and height must be worked out first; those of `up` are
    // built from them.
    a.box = merged(nodes_[size_t(keep)].box, nodes_[size_t(moves)].box);
    links_[size_t(ia)].height =
        1 + std::max(links_[size_t(keep)].height, links_[size_t(moves)].height);
    u.box = merged(a.box, nodes_[size_t(stays)].box);
    links_[size_t(up)].height =
        1 + std::max(links_[size_t(ia)].height, links_[size_t(stays)].height);
    return up;
}

void DynamicTree::rebuild() {
    for (size_t g = 0; g < groups_.size(); ++g) changed(int(g));
    created_ = 0;
    reinserted_ = 0;
    std::vector<LeafCentre>& leaves = buildScratch_;
    leaves.clear();
    leaves.reserve(size_t(leaves_));
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // A freed inner node still looks like one, and without this test it would go on the free
        // list twice and later be handed out for two nodes.
        if (links_[i].height < 0) continue;
        if (nodes_[i].leaf())
            leaves.push_back({nodes_[i].box.center(), int(i), links_[i].group});
        else
            release(int(i));
    }
    // Each tree from its own leaves, in the order of their ids.
    std::sort(leaves.begin(), leaves.end(), [](const LeafCentre& a, const LeafCentre& b) {
        return a.group != b.group ? a.group < b.group : a.id < b.id;
    });
    for (size_t begin = 0; begin < leaves.size();) {
        const int group = leaves[begin].group;
        size_t end = begin;
        while (end < leaves.size() && leaves[end].group == group) ++end;
        const int root = buildRange(leaves, begin, end, group);
        groups_[size_t(group)].root = root;
        // `buildRange` links children to parents but leaves its topmost node alone, and a single
        // leaf still holds its old parent. Upward walks stop only at -1.
        links_[size_t(root)].parent = -1;
        begin = end;
    }
}

// Needs a range of at least one leaf. Splitting by count rather than by position ends the
// recursion even when all centres coincide, and keeps the halves within one leaf of each other: 5
// leaves split into 2 and 3, giving a height of 3.
int DynamicTree::buildRange(std::vector<LeafCentre>& leaves, size_t begin, size_t end, int group) {
    if (end - begin == 1) {
        links_[size_t(leaves[begin].id)].height = 0;
        return leaves[begin].id;
    }
    Bounds centres{vec3(INFINITY), vec3(-INFINITY)};
    for (size_t i = begin; i < end; ++i) centres.encapsulate(leaves[i].centre);
    const vec3 extent = centres.max - centres.min;
    const int axis =
        extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    const size_t mid = begin + (end - begin) / 2;
    // Ties are broken by id, so the split does not depend on how the library orders equals.
    std::nth_element(leaves.begin() + long(begin), leaves.begin() + long(mid),
                     leaves.begin() + long(end), [axis](const LeafCentre& a, const LeafCentre& b) {
                         const float ca = a.centre[axis], cb = b.centre[axis];
                         return ca != cb ? ca < cb : a.id < b.id;
                     });
    const int left = buildRange(leaves, begin, mid, group);
    const int right = buildRange(leaves, mid, end, group);
    const int id = allocate();
    nodes_[size_t(id)].child1 = left;
    nodes_[size_t(id)].child2 = right;
    nodes_[size_t(id)].box = merged(nodes_[size_t(left)].box, nodes_[size_t(right)].box);
    links_[size_t(id)].group = group;
    links_[size_t(id)].height =
        1 + std::max(links_[size_t(left)].height, links_[size_t(right)].height);
    links_[size_t(left)].parent = id;
    links_[size_t(right)].parent = id;
    return id;
}

}  // namespace tf
