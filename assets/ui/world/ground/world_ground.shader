// The ground of one world of the campaign map and the sky around it, worked out from where each point lies, so that
// the largest thing on the map samples no texture: an island in the world's colours with wavy patches of its lighter
// ground, a shore that waves along the depth and drops as a cliff, and the world's sky with soft clouds beyond.
// Over its first units the world takes over from the colours of the world before it, so that worlds meet without a seam.
//
// It is drawn on the fine grid of a map ground: the land's patches and light, the sky's clouds and the shore's line
// change slowly, so they are worked out at the corners of the grid's cells and blended across them; each pixel works
// out only its distance from the shore, which keeps the rim and the cliff sharp. Away from the shore a map ground draws
// with GROUND_LAND, where the edge darkens nothing, or GROUND_SKY, beyond the island's shadow: there the corners are all.
#pragma mode opaque
#pragma keywords GROUND_LAND GROUND_SKY
// Nothing is sorted against the ground, and a depth buffer would make every later draw test it.
#pragma state _ZWrite 0
#pragma property vec4 _Ground 0.17 0.29 0.21 1
#pragma property vec4 _Accent 0.24 0.42 0.29 1
#pragma property vec4 _Sky 0.14 0.19 0.31 1
#pragma property vec4 _PreviousGround 0.17 0.29 0.21 1
#pragma property vec4 _PreviousAccent 0.24 0.42 0.29 1
#pragma property vec4 _PreviousSky 0.14 0.19 0.31 1
// Where the world begins along the depth, and over how many units it takes over from the world before.
#pragma property float _Start 0
#pragma property float _Blend 14
// Half the island's width.
#pragma property float _Shore 44
#pragma property float _CliffHeight 2.2

// How far the world has taken over from the world before, at this depth.
float Own(float depth) {
    return smoothstep(_Start, _Start + _Blend, depth);
}

#ifdef VERTEX
// At each corner: the land's colour before its edge darkens it (vColor), the sky's before the island's shadow
// (vNormal), and where the shore lies at this depth (vUv2.x).
void Displace() {
    vec2 p = vWorld.xz;
    float own = Own(p.y);
    vec3 ground = mix(_PreviousGround.rgb, _Ground.rgb, own);
    vec3 accent = mix(_PreviousAccent.rgb, _Accent.rgb, own);
    vec3 sky = mix(_PreviousSky.rgb, _Sky.rgb, own);

    // Patches of the lighter ground in two sizes, bent so that they are not round.
    float large = sin(p.x * 0.21 + sin(p.y * 0.11) * 2.0) * sin(p.y * 0.17 + sin(p.x * 0.13) * 1.6);
    float small = sin(p.x * 0.67 + p.y * 0.31) * sin(p.y * 0.73 - p.x * 0.27);
    float patches = smoothstep(0.05, 0.65, large * 0.8 + small * 0.3);
    vec3 land = mix(ground, accent, patches * 0.85);
    // A faint light from the top left of the map, and tufts that catch it.
    land *= 1.0 + 0.06 * sin(p.x * 0.05 - p.y * 0.03);
    land = mix(land, accent * 1.25, smoothstep(0.82, 0.95, small * large) * 0.5);

    // Clouds that drift.
    float clouds = sin(p.x * 0.08 + sin(p.y * 0.045) * 2.4 + _Time * 0.02) * sin(p.y * 0.06 + p.x * 0.025);
    vec3 air = mix(sky, sky * 1.35 + vec3(0.05), smoothstep(0.3, 0.85, clouds) * 0.7);

    vColor = vec4(land, 1.0);
    vNormal = air;
    vUv2 = vec2(_Shore + 2.2 * sin(p.y * 0.13) + 1.3 * sin(p.y * 0.37 + 1.7), 0.0);
}
#elif defined(GROUND_LAND)
vec4 Shade() {
    return vec4(vColor.rgb, 1.0);
}
#elif defined(GROUND_SKY)
vec4 Shade() {
    return vec4(vNormal, 1.0);
}
#else
vec4 Shade() {
    float own = Own(vWorld.z);
    vec3 ground = mix(_PreviousGround.rgb, _Ground.rgb, own);
    vec3 accent = mix(_PreviousAccent.rgb, _Accent.rgb, own);

    float fromEdge = vUv2.x - abs(vWorld.x);
    float perPixel = max(fwidth(fromEdge), 1e-4);
    // The land darkens towards its edge, which a lit rim outlines.
    vec3 land = vColor.rgb * mix(0.78, 1.0, smoothstep(0.0, 7.0, fromEdge));
    land = mix(land, accent * 1.35, (1.0 - smoothstep(0.0, 0.6, fromEdge)) * 0.8);

    // The cliff under the rim, darker at its foot.
    float below = clamp(-fromEdge / _CliffHeight, 0.0, 1.0);
    vec3 cliff = mix(ground * 0.62, ground * 0.32, below);

    // The island's shadow on the sky.
    vec3 air = vNormal * mix(0.7, 1.0, smoothstep(_CliffHeight, _CliffHeight + 7.0, -fromEdge));

    vec3 color = mix(cliff, land, clamp(fromEdge / perPixel + 0.5, 0.0, 1.0));
    color = mix(air, color, clamp((fromEdge + _CliffHeight) / perPixel + 0.5, 0.0, 1.0));
    return vec4(color, 1.0);
}
#endif
