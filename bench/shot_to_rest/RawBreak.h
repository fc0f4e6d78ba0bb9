/*
 * Builds a complete board in its constructor, with the striker already moving, and then advances
 * it one fixed step per call to Step. Each step slows the discs by board friction, lets Box2D
 * solve the motion, removes pocketed discs and finally tests for rest; that order matters, since
 * the rest test must see the positions and removals of the same step. Bodies belong to the world,
 * and the class keeps plain pointers to them. A caller repeats Step until it returns true and sets
 * its own step limit.
 */
#pragma once
// The offline opening break written as a game using Box2D directly would write it: the same
// pieces, striker, cushions, pocket sensors, materials, board friction, pocketing and rest check
// as the scene, with no engine between. The baseline that shot_to_rest measures the engine against.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "game/core/OpeningLayouts.h"
#include "game/striker/Settling.h"
#include "game/striker/StrikerTuning.h"

namespace bench {

namespace t = game::tuning;

class RawBreak {
  public:
    explicit RawBreak(engine::Vector2 launch) {
        world_ = std::make_unique<b2World>(b2Vec2(0, 0));
        // The world keeps only a pointer to listener_, so this object must stay where it was
        // built.
        world_->SetContactListener(&listener_);
        // Cushions: static boxes just outside the playing surface, as the scene builds them.
        const float s = t::kSurfaceHalf, w = 0.3f;
        // Each centre lies half a thickness beyond the edge, which puts the inner face exactly at
        // s. The long sides reach s + w, so neighbouring boxes overlap at the corners and leave no
        // gap.
        const b2Vec2 centres[4] = {{0, -s - w / 2}, {0, s + w / 2}, {-s - w / 2, 0}, {s + w / 2, 0}};
        const b2Vec2 halves[4] = {{s + w, w / 2}, {s + w, w / 2}, {w / 2, s + w}, {w / 2, s + w}};
        for (int i = 0; i < 4; ++i) {
            b2BodyDef def;
            def.position = centres[i];
            b2Body* edge = world_->CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(halves[i].x, halves[i].y);
            Fixture(edge, box, t::kCushionBounciness, 0.1f, 0, false);
        }
        // Pocket sensors.
        for (float x : {-t::kPocketCentre, t::kPocketCentre})
            for (float y : {-t::kPocketCentre, t::kPocketCentre}) {
                b2BodyDef def;
                def.position = {x, y};
                b2CircleShape c;
                // The sensors produce no push and do not decide pocketing; Pocket measures
                // distance to the centres stored in pockets_.
                c.m_radius = t::kPocketRadius + t::kStrikerRadius;
                Fixture(world_->CreateBody(&def), c, 0, 0, 0, true);
                pockets_.push_back({x, y});
            }
        for (const game::CarromCoin& slot : game::OpeningLayouts::puckPositions())
            pieces_.push_back(Disc({slot.x, slot.y}, t::kPieceRadius, t::kPieceMass, false));
        striker_ = Disc({0, -t::kBaselineY}, t::kStrikerRadius, t::kStrikerMass, true);
        striker_->SetLinearVelocity({launch.x, launch.y});
    }

    // One fixed step; true once the rest check would end the shot.
    bool Step(float dt) {
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
            // Cushions and pockets are static, pocketed discs are disabled, and sleeping discs
            // have no speed left to lose.
            if (b->GetType() != b2_dynamicBody || !b->IsAwake() || !b->IsEnabled()) continue;
            b2Vec2 v = b->GetLinearVelocity();
            float s2 = v.LengthSquared();
            if (s2 <= 0) continue;
            float sp = std::sqrt(s2), dv = t::kSurfaceFriction * dt;
            // Friction takes the same amount off the speed whatever the speed is. With dv 0.05, a
            // disc at 1.0 is scaled by 0.95, while one at 0.03 stops dead instead of being pushed
            // backwards.
            b->SetLinearVelocity(sp <= dv ? b2Vec2(0, 0) : (sp - dv) / sp * v);
        }
        world_->Step(dt, 8, 3);
        // A disc whose centre reaches a pocket's mouth drops out of play.
        for (b2Body* b : pieces_) Pocket(b);
        Pocket(striker_);
        // The limits are squared speeds, which saves the square root. One piece above its limit
        // keeps the shot going; a pocketed piece or striker counts as at rest.
        for (b2Body* b : pieces_)
            if (b->IsEnabled() && b->GetLinearVelocity().LengthSquared() > game::settling::kPieceRestSqrSpeed)
                return false;
        return !striker_->IsEnabled() ||
               striker_->GetLinearVelocity().LengthSquared() <= game::settling::kStrikerRestSqrSpeed;
    }

  private:
    // Box2D by default takes the larger restitution of a touching pair; this takes the smaller, so
    // 0.9 against 0.4 bounces at 0.4. The value set when the touch begins stays for the life of
    // the contact.
    struct MinRestitution : b2ContactListener {
        void BeginContact(b2Contact* c) override {
            if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor())
                c->SetRestitution(
                    std::min(c->GetFixtureA()->GetRestitution(), c->GetFixtureB()->GetRestitution()));
        }
    };
    static void Fixture(b2Body* body, const b2Shape& shape, float bounce, float friction, float density,
                        bool sensor) {
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.restitution = bounce;
        fd.friction = friction;
        fd.density = density;
        fd.isSensor = sensor;
        fd.restitutionThreshold = 0.05f;  // as the engine sets it
        // CreateFixture clones the shape, so callers may pass one from their stack.
        body->CreateFixture(&fd);
    }
    b2Body* Disc(b2Vec2 at, float radius, float mass, bool striker) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        def.linearDamping = t::kLinearDrag;
        def.angularDamping = t::kAngularDrag;
        // A bullet gets continuous collision against moving bodies too, so a fast striker cannot
        // skip through a piece between steps.
        def.bullet = striker;
        def.fixedRotation = striker;
        b2Body* b = world_->CreateBody(&def);
        b2CircleShape c;
        c.m_radius = radius;
        Fixture(b, c, t::kPieceBounciness, t::kPieceFriction, 1, false);
        b2MassData md;
        b->GetMassData(&md);
        // Density 1 gave the disc a provisional mass; inertia is scaled by the same ratio as the
        // mass. From 0.5 to 2, it grows fourfold. This must precede the next line, which
        // overwrites the old mass.
        md.I *= mass / md.mass;
        md.mass = mass;
        b->SetMassData(&md);
        return b;
    }
    void Pocket(b2Body* b) {
        if (!b->IsEnabled()) return;
        for (b2Vec2 p : pockets_)
            if ((b->GetPosition() - p).Length() <= t::kPocketRadius) {
                // Disabling keeps the body in the world, so the pointers in pieces_ and striker_
                // stay valid.
                b->SetEnabled(false);
                return;
            }
    }

    std::unique_ptr<b2World> world_;
    MinRestitution listener_;
    std::vector<b2Vec2> pockets_;
    std::vector<b2Body*> pieces_;
    b2Body* striker_ = nullptr;
};

}  // namespace bench
